#pragma once
// RenderSystem: the render service (frame hook Render). Headless engines get the null backend,
// which gathers and draws nothing; a window run gets the GL backend over the open window.
#include <memory>

#include "platform/render/draw_list.h"
#include "platform/render/render_backend.h"
#include "platform/runtime/frame_system.h"

namespace engine {

class EngineHub;

class RenderSystem final : public FrameSystem {
public:
    explicit RenderSystem(std::unique_ptr<RenderBackend> backend);
    ~RenderSystem() override;

    static RenderSystem* Get();               // the running engine's render service, or null
    void Render() override;                   // gathers the frame and draws it (null backend: nothing)
    RenderBackend& backend() { return *m_backend; }
    const DrawList& lastFrame() const { return m_frame; }  // what the last drawn frame held
    long long framesDrawn() const { return m_framesDrawn; }
    bool Capture(FrameCapture& out) { return m_backend->Capture(out); }  // the last drawn frame

private:
    std::unique_ptr<RenderBackend> m_backend;
    DrawList m_frame;
    long long m_framesDrawn = 0;
};

}  // namespace engine
