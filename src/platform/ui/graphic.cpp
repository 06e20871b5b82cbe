/*
 * Keeps an element's colour, tint and fade and combines them on demand. Their setters raise the
 * revision only on a real change, so setting the same value again leaves caches valid. Group alpha
 * is read afresh in drawColor and does not raise the revision, so a cache of that colour has to
 * watch it separately.
 */
#include "platform/ui/graphic.h"

#include <algorithm>

#include "platform/content/type_registry.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {

ENGINE_REGISTER_TYPE(Graphic, "Graphic");

void Graphic::Reflect(TypeBuilder<Graphic>& t) { t.Field("color", &Graphic::m_color).Field("raycastTarget", &Graphic::m_raycastTarget); }

void Graphic::setColor(const glm::vec4& c) {
    if (c == m_color) return;
    m_color = c;
    SetVerticesDirty();
}

void Graphic::setTint(const glm::vec4& t) {
    if (t == m_tint) return;
    m_tint = t;
    SetVerticesDirty();
}

void Graphic::setFadeAlpha(float a) {
    a = std::clamp(a, 0.0f, 1.0f);
    if (a == m_fadeAlpha) return;
    m_fadeAlpha = a;
    SetVerticesDirty();
}

glm::vec4 Graphic::drawColor() const {
    // Example: colour alpha 0.8, tint alpha 0.5, fade 1 and a group at 0.5 give an alpha of 0.2.
    glm::vec4 c = m_color * m_tint;
    c.a *= m_fadeAlpha * CanvasGroup::AlphaAt(gameObject());
    return c;
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    Canvas* c = GetComponentInParent<Canvas>();
    return c ? c->rootCanvas() : nullptr;
}

Rect Graphic::screenRect() const {
    RectTransform* rt = rectTransform();
    return rt ? rt->screenRect() : Rect{};
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    return rt && rt->ContainsScreenPoint(screenPoint);
}

void Graphic::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace engine
