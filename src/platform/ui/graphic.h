#pragma once
// Graphic: a UI element that draws into its RectTransform's rectangle and can catch the pointer.
// The renderer draws drawColor() over screenRect(); selectables tint it, toggles fade it.
#include <cstdint>
#include <glm/vec4.hpp>

#include "platform/runtime/rect.h"
#include "platform/scene/behaviour.h"

namespace engine {

template <class T> class TypeBuilder;
class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    glm::vec4 color() const { return m_color; }
    void setColor(const glm::vec4& c);
    bool raycastTarget() const { return m_raycastTarget; }   // catches the pointer
    void setRaycastTarget(bool b) { m_raycastTarget = b; }
    glm::vec4 tint() const { return m_tint; }                // state colour from a Selectable (white when none)
    void setTint(const glm::vec4& t);
    float fadeAlpha() const { return m_fadeAlpha; }          // 0 hides it (a Toggle's check mark), default 1
    void setFadeAlpha(float a);

    glm::vec4 drawColor() const;                             // colour x tint, alpha also x fade x canvas groups
    virtual bool draws() const { return true; }              // false: catches the pointer, draws nothing
    RectTransform* rectTransform() const;
    Canvas* canvas() const;                                  // the root canvas it is drawn with, or null
    Rect screenRect() const;                                 // screen pixels (bounding box)
    virtual bool Raycast(glm::vec2 screenPoint) const;       // the point is on it

    uint64_t revision() const { return m_revision; }         // grows whenever what it draws changes (for caches)
    virtual void SetVerticesDirty() { ++m_revision; }
    virtual void SetMaterialDirty() { ++m_revision; }
    void SetAllDirty() { SetVerticesDirty(); SetMaterialDirty(); }

    void Awake() override;                                   // adds a RectTransform when there is none
    static void Reflect(TypeBuilder<Graphic>& t);

protected:
    glm::vec4 m_color{1.0f};
    bool m_raycastTarget = true;
    glm::vec4 m_tint{1.0f};
    float m_fadeAlpha = 1.0f;
    uint64_t m_revision = 1;
};

}  // namespace engine
