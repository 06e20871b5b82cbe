#pragma once
// LayoutGroup: places the active children of its object one after the other along one axis
// (VerticalLayoutGroup: top to bottom; HorizontalLayoutGroup: left to right), inside the padding,
// with spacing between them. Children are anchored to the top-left corner. When the group controls
// a child's size on an axis it takes it from the child's LayoutElement (min, preferred, flexible;
// 0 when not set), otherwise the child keeps its size. Force-expand gives every child a share of
// the space left over. The UI system lays out in its next pass after a change; LayoutNow does it at once.
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/ui/rect_offset.h"
#include "platform/ui/text_anchor.h"

namespace engine {

template <class T> class TypeBuilder;
class RectTransform;

class LayoutGroup : public Behaviour {
public:
    const RectOffset& padding() const { return m_padding; }
    void setPadding(const RectOffset& p);
    float spacing() const { return m_spacing; }
    void setSpacing(float s);
    TextAnchor childAlignment() const { return ValidTextAnchor(m_childAlignment); }  // where the children sit when they take less room
    void setChildAlignment(TextAnchor a);
    bool childControlWidth() const { return m_childControlWidth; }
    bool childControlHeight() const { return m_childControlHeight; }
    bool childForceExpandWidth() const { return m_childForceExpandWidth; }
    bool childForceExpandHeight() const { return m_childForceExpandHeight; }
    void setChildControlWidth(bool b);
    void setChildControlHeight(bool b);
    void setChildForceExpandWidth(bool b);
    void setChildForceExpandHeight(bool b);
    bool isVertical() const { return m_vertical; }

    void LayoutNow();                                   // positions and sizes the children now
    std::vector<RectTransform*> LayoutChildren() const; // active children it places, in order

    static void Reflect(TypeBuilder<LayoutGroup>& t);

protected:
    explicit LayoutGroup(bool vertical) : m_vertical(vertical) { m_roles |= kRoleLayoutGroup; }

    RectOffset m_padding;
    float m_spacing = 0;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    bool m_childControlWidth = true;
    bool m_childControlHeight = true;
    bool m_childForceExpandWidth = true;
    bool m_childForceExpandHeight = true;

private:
    template <class T> void Set(T& field, const T& value);  // and marks the layout dirty
    bool m_vertical;
};

}  // namespace engine
