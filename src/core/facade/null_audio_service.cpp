/*
 * Shares one function-local static, built on the first call.
 */
#include "core/facade/null_audio_service.h"

namespace TBCore {

NullAudioService& NullAudioService::Instance() {
    static NullAudioService s_instance;
    return s_instance;
}

}  // namespace TBCore
