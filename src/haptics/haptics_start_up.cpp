// Start-up step 6: the haptics manager on its own surviving object "Haptics", handed to Keystone.
#include "core/facade/bootstrap.h"
#include "core/facade/keystone.h"
#include "haptics/haptics_manager.h"

namespace TBHaptics::Haptics {
namespace {

void StartHaptics(TBCore::Bootstrap& bootstrap) {
    engine::SceneObject* holder = bootstrap.CreateServiceObject("Haptics", true);
    HapticsManager* manager = holder->AddComponent<HapticsManager>();
    manager->Initialise();
    TBCore::Keystone::Instance().InitialiseHapticsKeystone(manager);
}

const bool s_registered = TBCore::Bootstrap::RegisterServiceStep(6, StartHaptics);

}  // namespace
}  // namespace TBHaptics::Haptics
