#include "core/singleton/singleton_run.h"

#include <memory>

#include "platform/engine/engine.h"
#include "platform/runtime/frame_system.h"

namespace TBCore::Utils {
namespace {

unsigned g_run = 0;

// Installed in every engine: its creation marks the start of a new run.
class SingletonRunMarker : public engine::FrameSystem {
public:
    SingletonRunMarker() { ++g_run; }
};

const bool s_registered = engine::RegisterSystemFactory(0, [](engine::EngineHub&) {
    return std::make_unique<SingletonRunMarker>();
});

}  // namespace

unsigned SingletonRun::current() { return g_run; }

bool SingletonRun::quitting() { return !engine::Engine::Exists() || engine::Engine::Current().quitRequested(); }

}  // namespace TBCore::Utils
