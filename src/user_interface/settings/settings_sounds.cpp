/*
 * Plays one of two button sounds from the shared sound list through the sound-effects facade. The
 * list is looked up again on every call, and a null list means that nothing plays.
 */
#include "user_interface/settings/settings_sounds.h"

#include "audio/audio_sound_list.h"
#include "core/facade/keystone.h"
#include "core/facade/tamber.h"

namespace TBUserInterface {
namespace {

TBAudio::AudioSoundList* SoundList() {
    return TBCore::Keystone::Instance().Audio()->AudioSoundList();
}

}  // namespace

void SettingsSounds::PlayButtonPositive() {
    if (TBAudio::AudioSoundList* sounds = SoundList()) TBCore::Tamber::PlaySFX(&sounds->ButtonPositive);
}

void SettingsSounds::PlayButtonNegative() {
    if (TBAudio::AudioSoundList* sounds = SoundList()) TBCore::Tamber::PlaySFX(&sounds->ButtonNegative);
}

}  // namespace TBUserInterface
