#pragma once
// RenderSurface: where a GL backend draws (the game window). The window registers itself as the
// current surface while it is open; the render system looks for one when the engine is not headless.
#include <glm/vec2.hpp>

namespace engine {

class RenderSurface {
public:
    virtual ~RenderSurface();
    virtual glm::ivec2 drawableSize() const = 0;  // framebuffer pixels
    virtual void MakeCurrent() = 0;               // its GL context becomes current on this thread
    virtual void FrameDrawn() = 0;                // the back buffer holds a new frame to present

    static RenderSurface* Current();              // the open surface, or null

protected:
    static void SetCurrent(RenderSurface* surface);  // null when it closes
};

}  // namespace engine
