#pragma once
// SdlEvents: puts events on SDL's own event queue, as the desktop would (tests, tools).
// They are handled at the start of the next frame, like real ones.
#include <glm/vec2.hpp>

#include "platform/input/key_code.h"

namespace engine {

enum class FingerPhase { Down, Move, Up };
enum class AppLifecycle { WillEnterBackground, DidEnterForeground, Terminating };  // what a phone's system sends

class SdlEvents {
public:
    static bool PushQuit();                                    // the window's close button
    static bool PushFocus(bool gained);                        // focus lost / gained by the open window
    static bool PushMinimized(bool minimized);                 // minimised / restored
    static bool PushLifecycle(AppLifecycle event);             // going to the background, back, or being ended
    static bool PushMouseButton(glm::vec2 windowPoint, bool down, int button = 0);  // window coordinates, top-left origin
    static bool PushMouseMotion(glm::vec2 windowPoint);
    static bool PushFinger(FingerPhase phase, glm::vec2 normalized, long long finger = 1);  // 0..1 of the window, top-left origin
    static bool PushKey(KeyCode key, bool down);               // letters, digits, space, return, escape, arrows
};

}  // namespace engine
