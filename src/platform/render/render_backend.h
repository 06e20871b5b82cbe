#pragma once
// RenderBackend: turns a DrawList into pixels. The null backend draws nothing; the GL backend
// draws into the window's back buffer.
#include <cstdint>
#include <vector>

#include "platform/render/draw_list.h"

namespace engine {

struct FrameCapture {               // RGBA bytes, rows bottom-up (row 0 is the bottom of the screen)
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool draws() const = 0;                           // false: the frame is not even gathered
    virtual void Draw(const DrawList& frame) = 0;             // draws one frame into the back buffer
    virtual bool Capture(FrameCapture& out) { return false; }  // reads the last drawn frame back
    virtual const char* name() const = 0;
    virtual bool glEs() const { return false; }                // draws through OpenGL ES (as on phones), not desktop OpenGL
};

class NullRenderBackend final : public RenderBackend {
public:
    bool draws() const override { return false; }
    void Draw(const DrawList&) override {}
    const char* name() const override { return "null"; }
};

}  // namespace engine
