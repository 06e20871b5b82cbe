/*
 * Measures a group's children, shares the inner room among them along one axis, aligns them across
 * the other, and writes the results to their RectTransforms. LayoutNow runs these steps in that
 * order: LayoutChildren chooses the children, and a temporary Item carries each one's numbers from
 * step to step. The setters store a value and mark the layout dirty without moving anything. Axis
 * 0 is horizontal and 1 vertical throughout, so m_vertical merely chooses which index is the main
 * one.
 */
#include "platform/ui/layout_group.h"

#include <algorithm>

#include "platform/content/type_registry.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace engine {

ENGINE_REGISTER_TYPE(RectOffset, "RectOffset");
ENGINE_REGISTER_TYPE(LayoutGroup, "LayoutGroup");

void RectOffset::Reflect(TypeBuilder<RectOffset>& t) {
    t.Field("left", &RectOffset::left).Field("right", &RectOffset::right).Field("top", &RectOffset::top).Field("bottom", &RectOffset::bottom);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& t) {
    RegisterTextAnchorNames();
    t.Field("padding", &LayoutGroup::m_padding)
        .Field("spacing", &LayoutGroup::m_spacing, FieldRange::Place())
        .Field("childAlignment", &LayoutGroup::m_childAlignment)
        .Field("childControlWidth", &LayoutGroup::m_childControlWidth)
        .Field("childControlHeight", &LayoutGroup::m_childControlHeight)
        .Field("childForceExpandWidth", &LayoutGroup::m_childForceExpandWidth)
        .Field("childForceExpandHeight", &LayoutGroup::m_childForceExpandHeight);
}

template <class T>
void LayoutGroup::Set(T& field, const T& value) {
    field = value;
    UiSystem::MarkLayoutDirty();
}

void LayoutGroup::setPadding(const RectOffset& p) { Set(m_padding, p); }
void LayoutGroup::setSpacing(float s) { Set(m_spacing, s); }
void LayoutGroup::setChildAlignment(TextAnchor a) { Set(m_childAlignment, a); }
void LayoutGroup::setChildControlWidth(bool b) { Set(m_childControlWidth, b); }
void LayoutGroup::setChildControlHeight(bool b) { Set(m_childControlHeight, b); }
void LayoutGroup::setChildForceExpandWidth(bool b) { Set(m_childForceExpandWidth, b); }
void LayoutGroup::setChildForceExpandHeight(bool b) { Set(m_childForceExpandHeight, b); }

namespace {

// A disabled LayoutElement counts as absent: its sizes are not used, and its ignoreLayout no
// longer keeps the child out of the group.
LayoutElement* ElementOf(const RectTransform* rt) {
    auto* le = rt->GetComponent<LayoutElement>();
    return le && le->enabled() ? le : nullptr;
}

struct Item {
    RectTransform* rt;
    float min[2], preferred[2], flexible[2];
    float size[2] = {0, 0}, position[2] = {0, 0};  // position: distance from the left / top inner edge
};

// Turns both a missing element and an unset (negative) size into 0, so the sums in LayoutNow never
// take in a negative wish.
float Pick(const LayoutElement* le, float (LayoutElement::*get)() const) {
    if (!le) return 0.0f;
    float v = (le->*get)();
    return v >= 0 ? v : 0.0f;
}

}  // namespace

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject()->children()) {
        if (!child->activeInHierarchy()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (LayoutElement* le = ElementOf(rt); le && le->ignoreLayout()) continue;
        out.push_back(rt);
    }
    return out;
}

// Does nothing without a RectTransform of its own or without children to place. It writes to the
// children's rectangles, not to the group's own.
void LayoutGroup::LayoutNow() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    std::vector<RectTransform*> children = LayoutChildren();
    if (children.empty()) return;

    const bool control[2] = {m_childControlWidth, m_childControlHeight};
    const bool expand[2] = {m_childForceExpandWidth, m_childForceExpandHeight};
    std::vector<Item> items;
    for (RectTransform* rt : children) {
        LayoutElement* le = ElementOf(rt);
        Item it{rt, {}, {}, {}};
        glm::vec2 current = rt->rect().size();
        for (int a = 0; a < 2; ++a) {
            if (control[a]) {
                it.min[a] = Pick(le, a == 0 ? &LayoutElement::minWidth : &LayoutElement::minHeight);
                // Preferred is never below the minimum, so the squeeze further down cannot divide
                // by a negative range.
                it.preferred[a] = std::max(it.min[a], Pick(le, a == 0 ? &LayoutElement::preferredWidth : &LayoutElement::preferredHeight));
                it.flexible[a] = Pick(le, a == 0 ? &LayoutElement::flexibleWidth : &LayoutElement::flexibleHeight);
            } else {
                // With min equal to preferred, squeezing cannot shrink a child whose size the
                // group does not control.
                it.min[a] = it.preferred[a] = current[a];
                it.flexible[a] = 0;
            }
            // Raises a share to at least 1 but keeps a larger one: shares of 0 and 3 become 1 and
            // 3. On an uncontrolled axis this widens the child's slot, not the child.
            if (expand[a]) it.flexible[a] = std::max(it.flexible[a], 1.0f);
        }
        items.push_back(it);
    }

    Rect r = self->rect();
    const float inner[2] = {r.width - m_padding.horizontal(), r.height - m_padding.vertical()};
    const float start[2] = {m_padding.left, m_padding.top};
    int index = static_cast<int>(childAlignment());
    // Reads the anchor as a cell in rows of three: index 5 gives 5 % 3 = 2, so 1 across (right),
    // and 5 / 3 = 1, so 0.5 down (middle). Reordering the enum would break this.
    const float align[2] = {(index % 3) * 0.5f, (index / 3) * 0.5f};  // 0 left/top, 0.5 centre, 1 right/bottom

    // Along the group's axis: preferred sizes, squeezed towards the minimums or grown by the flexible shares.
    const int main = m_vertical ? 1 : 0;
    const int cross = 1 - main;
    float n = static_cast<float>(items.size());
    float available = inner[main] - m_spacing * (n - 1);
    float minTotal = 0, preferredTotal = 0, flexibleTotal = 0;
    for (const Item& it : items) {
        minTotal += it.min[main];
        preferredTotal += it.preferred[main];
        flexibleTotal += it.flexible[main];
    }
    std::vector<float> slots;
    for (const Item& it : items) {
        float slot;
        if (available < preferredTotal) {
            // Each child gives up the same fraction of its range. With ranges 20 to 100 and 40 to
            // 60 and 110 available, t = (110 - 60) / (160 - 60) = 0.5, so the slots are 60 and 50.
            // Below the total minimum t stays 0 and the row overflows; the test for equal totals
            // avoids dividing by zero.
            float t = preferredTotal > minTotal ? std::clamp((available - minTotal) / (preferredTotal - minTotal), 0.0f, 1.0f) : 0.0f;
            slot = it.min[main] + (it.preferred[main] - it.min[main]) * t;
        } else {
            float extra = available - preferredTotal;
            // Spare room of 90 with shares 1 and 2 adds 30 and 60. If no child is flexible the
            // room stays unused here, and the cursor's start aligns the whole row in it.
            slot = it.preferred[main] + (flexibleTotal > 0 ? extra * it.flexible[main] / flexibleTotal : 0.0f);
        }
        slots.push_back(slot);
    }
    float used = m_spacing * (n - 1);
    for (float s : slots) used += s;
    // An overflowing row starts at the padding edge whatever the alignment, and runs out at the
    // far end.
    float cursor = start[main] + std::max(0.0f, inner[main] - used) * align[main];
    for (size_t i = 0; i < items.size(); ++i) {
        Item& it = items[i];
        it.size[main] = control[main] ? slots[i] : it.preferred[main];
        // An uncontrolled child keeps its size and is aligned inside its slot: size 50 in a slot
        // of 80, centred, is moved in by 15.
        it.position[main] = cursor + (slots[i] - it.size[main]) * align[main];
        cursor += slots[i] + m_spacing;
    }

    // Across it: the whole inner size for flexible children, else the preferred size that fits.
    for (Item& it : items) {
        float size = it.preferred[cross];
        // The minimum wins even when it exceeds the inner size. As it is at least 0, it also keeps
        // the size from going negative when the padding is larger than the group.
        if (control[cross]) size = std::max(it.min[cross], it.flexible[cross] > 0 ? inner[cross] : std::min(it.preferred[cross], inner[cross]));
        it.size[cross] = size;
        it.position[cross] = start[cross] + (inner[cross] - size) * align[cross];
    }

    // Positions count from the left and top edges, which is why a vertical group runs downwards.
    // Each call sets one axis, so both are needed.
    for (const Item& it : items) {
        it.rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, it.position[0], it.size[0]);
        it.rt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, it.position[1], it.size[1]);
    }
}

}  // namespace engine
