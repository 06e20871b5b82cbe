/*
 * Builds the shared instance when Instance is first called.
 */
#include "core/facade/null_haptics_service.h"

namespace TBCore {

NullHapticsService& NullHapticsService::Instance() {
    static NullHapticsService s_instance;
    return s_instance;
}

}  // namespace TBCore
