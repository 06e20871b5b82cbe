#pragma once
// The settings controls' button sounds: the sound list's ButtonPositive and ButtonNegative, played
// on the sound-effects channel (force on, no looping, pitch 1). Nothing plays without audio.

namespace TBUserInterface {

class SettingsSounds {
public:
    static void PlayButtonPositive();
    static void PlayButtonNegative();
};

}  // namespace TBUserInterface
