/*
 * Chooses a backend when the engine creates its render service, then gathers and draws a frame on
 * each Render call. A headless engine, a missing window and a failed GL setup end in the null
 * backend, so Render can call m_backend without a null check. The frame list is a member, which
 * lets lastFrame show what was drawn.
 */
#include "platform/render/render_system.h"

#include "platform/render/draw_list_builder.h"
#include "platform/render/detail/gl/gl_render_backend.h"
#include "platform/render/render_surface.h"
#include "platform/runtime/engine_hub.h"
#include "platform/runtime/log.h"

namespace engine {
namespace {

std::unique_ptr<FrameSystem> MakeRenderSystem(EngineHub& engine) {
    if (engine.config().headless) return std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>());
    RenderSurface* surface = RenderSurface::Current();
    if (!surface) {
        Log::Error("Render: no window is open; nothing will be drawn");
        return std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>());
    }
    auto gl = GlRenderBackend::Create(*surface);
    if (!gl) return std::make_unique<RenderSystem>(std::make_unique<NullRenderBackend>());
    return std::make_unique<RenderSystem>(std::move(gl));
}

const bool s_registered = RegisterSystemFactory(kRenderSystem, MakeRenderSystem);

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : m_backend(std::move(backend)) {}
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::Get() { return EngineHub::Exists() ? EngineHub::Current().GetSystem<RenderSystem>() : nullptr; }

void RenderSystem::Render() {
    // With the null backend m_frame and m_framesDrawn stay as they were.
    if (!m_backend->draws()) return;
    DrawListBuilder::Build(m_frame);
    m_backend->Draw(m_frame);
    ++m_framesDrawn;
}

}  // namespace engine
