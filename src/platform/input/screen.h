#pragma once
// Screen: the logical screen the game draws to (the window's size in the game's pixels).
// Headless it is the project's screenSize (default 1080 x 1920).
#include "platform/runtime/rect.h"

namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
public:
    static int width();                               // logical pixels
    static int height();
    static float dpi();                               // dots per inch (160 unless the window code says)
    static Rect safeArea();                           // pixels, origin bottom-left; the whole screen unless set
    static ScreenOrientation orientation();           // Portrait

    static void SetResolution(int width, int height); // the window code, at creation and on resize; resets the safe area
    static void setSafeArea(const Rect& area);        // tests and the window code
    static void setDpi(float dpi);
    static void setOrientation(ScreenOrientation orientation);
};

}  // namespace engine
