// Start-up step 5: the audio manager, built from the scene's audio interface and handed to Keystone.
#include <memory>

#include "audio/audio_manager.h"
#include "audio/interface/audio_interface.h"
#include "core/facade/bootstrap.h"
#include "core/facade/keystone.h"
#include "core/interface/audio_interface_base.h"
#include "platform/runtime/log.h"

namespace TBAudio {
namespace {

// The manager is shared: the facade gets a bare pointer, so KeepService must hold the other owner
// or the manager would die when this function returns.
void StartAudio(TBCore::Bootstrap& bootstrap) {
    auto manager = std::make_shared<AudioManager>();
    TBCore::Interface::AudioInterfaceBase* base = bootstrap.audioInterface();
    // A cast of null gives null, so a scene with no audio interface passes silently and one of
    // another type logs an error; both go on with a null delegate.
    auto* audioInterface = dynamic_cast<Interface::AudioInterface*>(base);
    if (base && !audioInterface)
        engine::Log::Error("Bootstrap on \"{}\": m_audioInterface is not an AudioInterface; sound plays without channels",
                           bootstrap.gameObject()->name());
    manager->Initialise(audioInterface);
    TBCore::Keystone::Instance().InitialiseAudioKeystone(manager.get());
    bootstrap.KeepService(manager);
}

// Runs during static initialisation, before any Bootstrap wakes.
const bool s_registered = TBCore::Bootstrap::RegisterServiceStep(5, StartAudio);

}  // namespace
}  // namespace TBAudio
