/*
 * Keeps the one pointer to the running engine's hub; callers unsure of an engine ask Exists()
 * before Current().
 */
#include "platform/runtime/engine_hub.h"

#include <cstdlib>

#include "platform/runtime/log.h"

namespace engine {

EngineHub* EngineHub::s_current = nullptr;

bool EngineHub::Exists() { return s_current != nullptr; }

EngineHub& EngineHub::Current() {
    if (!s_current) {
        Log::Error("Engine: no engine is running");
        std::abort();
    }
    return *s_current;
}

}  // namespace engine
