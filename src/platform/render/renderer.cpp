/*
 * Keeps a renderer's enabled flag and picks its colour: the alpha of m_color doubles as the
 * override mark, so -1 hands the choice to the material.
 */
#include "platform/render/renderer.h"

#include "platform/scene/detail/world.h"

namespace engine {

ENGINE_REGISTER_TYPE(Renderer, "Renderer");

void Renderer::Reflect(TypeBuilder<Renderer>& t) {
    t.Field("enabled", &Renderer::m_enabled)
        .Field("material", &Renderer::m_material)
        .Field("color", &Renderer::m_color);
}

void Renderer::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // A renderer that is not on an object just stores the flag.
    if (gameObject()) World::Get().EnableChanged(this);
}

glm::vec4 Renderer::color() const {
    if (hasColorOverride()) return m_color;
    if (Material* m = m_material.get()) return m->color();
    return {1, 1, 1, 1};
}

void Renderer::setColor(const glm::vec4& c) {
    m_color = c;
    m_color.a = c.a < 0 ? 0.0f : c.a;  // a set colour is never taken for "no override"
}

void Renderer::ClearColor() { m_color = glm::vec4(-1); }

}  // namespace engine
