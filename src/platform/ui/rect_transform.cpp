/*
 * Turns anchors, pivot, anchored position and size into a rectangle, and keeps the object's
 * Transform in step with them in both directions. A changed field goes through Apply, which writes
 * localPosition; a Transform moved by other code goes through OnTransformChanged and Refresh,
 * which work the anchored position back out. m_written, the last position both sides agreed on,
 * tells the two cases apart, and m_writing keeps Apply's own write from being taken for a move.
 * Changes that can affect the children's layout are passed down by RefreshChildren.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>

#include "platform/content/type_registry.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/ui_system.h"

namespace engine {

ENGINE_REGISTER_TYPE(RectTransform, "RectTransform");

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
    t.Field("anchorMin", &RectTransform::m_anchorMin)
        .Field("anchorMax", &RectTransform::m_anchorMax)
        .Field("pivot", &RectTransform::m_pivot)
        .Field("anchoredPosition", &RectTransform::m_anchoredPosition, FieldRange::Place())
        .Field("sizeDelta", &RectTransform::m_sizeDelta, FieldRange::Place());
    // Runs after the fields above are copied by Instantiate: the copy's Transform (copied from the
    // original before the fields) is laid out from the copied fields, so a later move of the copy
    // (a world pose given to Instantiate) counts as a move and not as stale data.
    FieldInfo layout;
    layout.name = "(layout)";
    layout.read = [](void*, const nlohmann::json&, LoadContext& ctx) { ctx.Error("\"(layout)\" is not a content field"); };
    layout.copy = [](const void*, void* copy, CopyContext&) {
        auto* rt = static_cast<RectTransform*>(copy);
        // If the copy has no object yet, the cleared flag makes a later Refresh place it from the
        // fields instead of reading its Transform as a move.
        rt->m_laidOut = false;
        if (rt->gameObject()) rt->Apply();
    };
    t.info().fields.push_back(std::move(layout));
}

// ---- fields ----

glm::vec2 RectTransform::offsetMin() const { return m_anchoredPosition - m_sizeDelta * m_pivot; }
glm::vec2 RectTransform::offsetMax() const { return m_anchoredPosition + m_sizeDelta * (glm::vec2(1.0f) - m_pivot); }

void RectTransform::setAnchoredPosition(glm::vec2 v) {
    // An equal value is skipped only once the rectangle has been laid out; before that, even a
    // default value still has to reach the Transform.
    if (v == m_anchoredPosition && m_laidOut) return;
    m_anchoredPosition = v;
    UiSystem::MarkLayoutDirty();
    if (gameObject()) Apply();  // children keep their place inside this rect
}

void RectTransform::SetRectField(glm::vec2& field, glm::vec2 v) {
    if (v == field && m_laidOut) return;
    field = v;
    Relayout();
}

// Without an object only the fields change, and m_laidOut stays as it was; Awake's Refresh can
// place the Transform later.
void RectTransform::Relayout() {
    UiSystem::MarkLayoutDirty();
    if (!gameObject()) return;
    Apply();
    RefreshChildren();  // their anchors refer to this rect
}

void RectTransform::setAnchorMin(glm::vec2 v) { SetRectField(m_anchorMin, v); }
void RectTransform::setAnchorMax(glm::vec2 v) { SetRectField(m_anchorMax, v); }
void RectTransform::setPivot(glm::vec2 v) { SetRectField(m_pivot, v); }
void RectTransform::setSizeDelta(glm::vec2 v) { SetRectField(m_sizeDelta, v); }

// Shrinks the size by the shift and moves the pivot by its share of it. From offsets -40 and 60 at
// pivot 0.5, setting -20 shifts by 20: size 100 becomes 80, position 10 becomes 20, and the upper
// offset is still 20 + 40 = 60.
void RectTransform::setOffsetMin(glm::vec2 v) {
    glm::vec2 offset = v - offsetMin();
    m_sizeDelta -= offset;
    m_anchoredPosition += offset * (glm::vec2(1.0f) - m_pivot);
    Relayout();
}

void RectTransform::setOffsetMax(glm::vec2 v) {
    glm::vec2 offset = v - offsetMax();
    m_sizeDelta += offset;
    m_anchoredPosition += offset * m_pivot;
    Relayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = axis == Axis::Horizontal ? 0 : 1;
    glm::vec2 sd = m_sizeDelta;
    // Takes off what the anchors already span: for a width of 300 in a parent 400 wide with
    // anchors 0.25 and 0.75, the span is 200 and sizeDelta becomes 100.
    sd[i] = size - parentRect().size()[i] * (m_anchorMax[i] - m_anchorMin[i]);
    setSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int i = edge == Edge::Top || edge == Edge::Bottom ? 1 : 0;
    bool farEdge = edge == Edge::Top || edge == Edge::Right;
    float anchor = farEdge ? 1.0f : 0.0f;
    // Measures from the edge to the pivot, with y pointing up, so insets from the top or right are
    // negative. Inset 10, size 40 and pivot 0.5 give -10 - 20 = -30 from the top, and 10 + 20 = 30
    // from the left.
    float position = farEdge ? -inset - size * (1.0f - m_pivot[i]) : inset + size * m_pivot[i];
    if (m_laidOut && m_anchorMin[i] == anchor && m_anchorMax[i] == anchor && m_sizeDelta[i] == size && m_anchoredPosition[i] == position)
        return;  // layout groups call this on every pass
    m_anchorMin[i] = m_anchorMax[i] = anchor;
    m_sizeDelta[i] = size;
    m_anchoredPosition[i] = position;
    Relayout();
}

// ---- geometry ----

Rect RectTransform::rect() const {
    glm::vec2 size = m_sizeDelta;
    // Only a stretched rectangle asks its parent, which may ask its own in turn, so the climb ends
    // at the first ancestor whose anchors coincide or that has no parent rectangle.
    if (m_anchorMin != m_anchorMax) size += parentRect().size() * (m_anchorMax - m_anchorMin);
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

RectTransform* RectTransform::parentRectTransform() const {
    SceneObject* o = gameObject();
    SceneObject* p = o ? o->parentObject() : nullptr;
    if (!p) return nullptr;
    // Read for every rect of the tree several times a frame: remember it while the parent stays.
    if (RectTransform* cached = m_parentRect.get(); cached && m_parentRectOf == p->GetInstanceID() && cached->gameObject() == p) return cached;
    // Only the direct parent counts, not a more distant ancestor. A null result is not remembered,
    // so the lookup is repeated on the next call.
    RectTransform* found = p->GetComponent<RectTransform>();
    m_parentRect = found;
    m_parentRectOf = p->GetInstanceID();
    return found;
}

Rect RectTransform::parentRect() const {
    RectTransform* p = parentRectTransform();
    return p ? p->rect() : Rect{};
}

void RectTransform::GetLocalCorners(glm::vec3 corners[4]) const {
    Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0.0f};
    corners[1] = {r.xMin(), r.yMax(), 0.0f};
    corners[2] = {r.xMax(), r.yMax(), 0.0f};
    corners[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(glm::vec3 corners[4]) const {
    GetLocalCorners(corners);
    for (int i = 0; i < 4; ++i) corners[i] = transform()->TransformPoint(corners[i]);
}

Rect RectTransform::screenRect() const {
    glm::vec3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x);
        x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y);
        y1 = std::max(y1, c[i].y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

glm::vec2 RectTransform::ScreenToLocalPoint(glm::vec2 point) const {
    return glm::vec2(transform()->InverseTransformPoint({point.x, point.y, 0.0f}));
}

// Tests in local space, because screenRect of a rotated object also covers points outside the
// rectangle itself.
bool RectTransform::ContainsScreenPoint(glm::vec2 point) const { return rect().Contains(ScreenToLocalPoint(point)); }

// ---- keeping the Transform in step ----

glm::vec2 RectTransform::AnchorReference() const {
    Rect pr = parentRect();
    // Picks the point between the anchors at the pivot's fraction. With anchors 0 and 0.5 and
    // pivot 0.5 that is 0.25; in a parent running from -200 to 200 it lands at -200 + 400 * 0.25 =
    // -100.
    glm::vec2 a = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return pr.position() + pr.size() * a;
}

int RectTransform::ParentId() const {
    SceneObject* p = gameObject()->parentObject();
    return p ? p->GetInstanceID() : 0;
}

// Needs an object, as ParentId dereferences it. The bookkeeping is updated before the Transform is
// written, so it already matches if the write triggers a callback. The Transform's z is kept.
void RectTransform::Apply() {
    Transform* t = transform();
    glm::vec3 lp = t->localPosition();
    glm::vec2 want = AnchorReference() + m_anchoredPosition;
    m_laidOut = true;
    m_parentId = ParentId();
    m_written = want;
    if (want.x != lp.x || want.y != lp.y) {
        m_writing = true;
        t->setLocalPosition({want.x, want.y, lp.z});
        m_writing = false;
    }
}

void RectTransform::Refresh() {
    if (m_writing || !gameObject()) return;
    glm::vec3 lp = transform()->localPosition();
    if (m_laidOut && (lp.x != m_written.x || lp.y != m_written.y)) {
        // Code moved the Transform: the rectangle goes with it.
        m_anchoredPosition = glm::vec2(lp) - AnchorReference();
        m_written = glm::vec2(lp);
        m_parentId = ParentId();
        return;
    }
    Apply();
}

// Stops at a child without a RectTransform. Rectangles below such a child see an empty parent
// rectangle, so nothing changed here can reach them.
void RectTransform::RefreshChildren() {
    for (const auto& child : gameObject()->children()) {
        if (auto* rt = child->GetComponent<RectTransform>()) {
            rt->Refresh();
            rt->RefreshChildren();
        }
    }
}

void RectTransform::Awake() { Refresh(); }

void RectTransform::OnTransformChanged() {
    if (m_writing || !gameObject()) return;
    glm::vec3 lp = transform()->localPosition();
    int parent = ParentId();
    if (m_laidOut && lp.x == m_written.x && lp.y == m_written.y && parent == m_parentId) return;  // only a parent moved
    UiSystem::MarkLayoutDirty();  // a layout group above may put it back
    // Must be worked out before Refresh, which sets m_laidOut and m_parentId and would hide the
    // change of parent.
    bool newContext = !m_laidOut || parent != m_parentId;
    Refresh();
    if (newContext) RefreshChildren();  // this rect's size may follow the new parent
}

}  // namespace engine
