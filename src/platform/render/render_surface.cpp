/*
 * Keeps a non-owning pointer to the current surface; a surface being destroyed clears it only if
 * still registered.
 */
#include "platform/render/render_surface.h"

namespace engine {
namespace {
RenderSurface* g_current = nullptr;
}  // namespace

RenderSurface::~RenderSurface() {
    if (g_current == this) g_current = nullptr;
}

RenderSurface* RenderSurface::Current() { return g_current; }
void RenderSurface::SetCurrent(RenderSurface* surface) { g_current = surface; }

}  // namespace engine
