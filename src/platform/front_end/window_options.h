#pragma once
// WindowOptions: how the game window opens (the command line's --window WxH sets the size).
#include <string>

namespace engine {

struct WindowOptions {
    int width = 540, height = 960;  // window size; the game screen keeps the project's screen size at this size
    bool vsync = true;              // swap with the display (falls back to pacing when the driver refuses)
    bool resizable = true;
    bool visible = true;
    std::string title = "Belt Drop";
#if defined(__ANDROID__)
    bool glEs = true;               // OpenGL ES 3.0 (phones) instead of desktop OpenGL 3.3 core
#else
    bool glEs = false;
#endif
};

}  // namespace engine
