#pragma once
// RectTransform: the rectangle of a UI object, laid out inside its parent's rectangle.
// Sits beside the object's Transform. The layout keeps transform.localPosition (x, y) at the
// pivot's place inside the parent; moving the Transform by code moves the rectangle with it
// (the anchored position follows). Details in docs/ui.md.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/runtime/rect.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace engine {

template <class T> class TypeBuilder;

class RectTransform final : public Component {
public:
    RectTransform() { m_roles |= kRoleRectTransform; }
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    glm::vec2 anchorMin() const { return m_anchorMin; }                 // lower-left anchor, fraction of the parent rect
    glm::vec2 anchorMax() const { return m_anchorMax; }                 // upper-right anchor
    glm::vec2 pivot() const { return m_pivot; }                         // fraction of this rect the position refers to
    glm::vec2 anchoredPosition() const { return m_anchoredPosition; }   // pivot relative to the anchors' reference point
    glm::vec2 sizeDelta() const { return m_sizeDelta; }                 // size beyond the anchors' span
    glm::vec2 offsetMin() const;                                        // lower-left corner relative to the lower-left anchor
    glm::vec2 offsetMax() const;                                        // upper-right corner relative to the upper-right anchor
    void setAnchorMin(glm::vec2 v);
    void setAnchorMax(glm::vec2 v);
    void setPivot(glm::vec2 v);
    void setAnchoredPosition(glm::vec2 v);
    void setSizeDelta(glm::vec2 v);
    void setOffsetMin(glm::vec2 v);                                     // keeps the upper-right corner
    void setOffsetMax(glm::vec2 v);                                     // keeps the lower-left corner

    Rect rect() const;                                                  // own rectangle, relative to the pivot, in local units
    Rect parentRect() const;                                            // the parent's rectangle (empty at the origin when none)
    RectTransform* parentRectTransform() const;                         // the parent object's, or null
    void GetLocalCorners(glm::vec3 corners[4]) const;                   // bottom-left, top-left, top-right, bottom-right
    void GetWorldCorners(glm::vec3 corners[4]) const;                   // same order; screen pixels under an overlay canvas
    Rect screenRect() const;                                            // bounding box of the world corners
    bool ContainsScreenPoint(glm::vec2 point) const;                    // inside the rectangle (rotation and scale honoured)
    glm::vec2 ScreenToLocalPoint(glm::vec2 point) const;                // relative to the pivot
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);  // anchors to that edge

    void Awake() override;
    bool WantsTransformEvents() const override { return true; }
    void OnTransformChanged() override;
    static void Reflect(TypeBuilder<RectTransform>& t);

private:
    friend class UiSystem;
    void Refresh();          // takes in a move of the Transform, else puts localPosition where the layout says
    void RefreshChildren();  // Refresh of every descendant, top-down
    glm::vec2 AnchorReference() const;  // where anchoredPosition (0, 0) puts the pivot, in parent units
    void Apply();                       // writes localPosition from the layout
    void Relayout();                    // Apply, then the children
    void SetRectField(glm::vec2& field, glm::vec2 v);
    int ParentId() const;

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_anchoredPosition{0.0f};
    glm::vec2 m_sizeDelta{100.0f};

    glm::vec2 m_written{0.0f};  // localPosition (x, y) that matches the fields
    int m_parentId = 0;         // parent transform the layout was computed under
    mutable Ref<RectTransform> m_parentRect;  // cache of parentRectTransform()
    mutable int m_parentRectOf = -1;          // the parent id it was looked up for
    bool m_laidOut = false;     // false until the fields first placed the Transform
    bool m_writing = false;
};

}  // namespace engine
