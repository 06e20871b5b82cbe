/*
 * Keeps a node's local position, rotation and scale as the stored truth and derives the world pose
 * from them on demand. A setter writes local values and calls MarkChanged, which flags this node
 * and its subtree as dirty. A world getter then runs UpdateWorld, which refreshes dirty ancestors
 * first and caches the matrix, rotation and scale. World setters convert their input into the
 * parent's space and store the result as local values. Hierarchy calls work through the owning
 * SceneObject, whose parent and child list define the tree.
 */
#include "platform/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <cmath>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// a * b as glm sums it, column j = ((a0 * b[j][0] + a1 * b[j][1]) + a2 * b[j][2]) + a3 * b[j][3],
// with the four rows of a column in one register: every lane does the same single-precision
// operations in the same order, so the bits are glm's.
glm::mat4 Product(const glm::mat4& a, const glm::mat4& b) {
#if defined(__SSE__)
    // Unaligned loads, because a glm matrix is not guaranteed to start on a 16-byte boundary.
    const __m128 a0 = _mm_loadu_ps(&a[0][0]), a1 = _mm_loadu_ps(&a[1][0]), a2 = _mm_loadu_ps(&a[2][0]), a3 = _mm_loadu_ps(&a[3][0]);
    glm::mat4 out;
    for (int j = 0; j < 4; ++j) {
        __m128 sum = _mm_add_ps(_mm_mul_ps(a0, _mm_set1_ps(b[j][0])), _mm_mul_ps(a1, _mm_set1_ps(b[j][1])));
        sum = _mm_add_ps(sum, _mm_mul_ps(a2, _mm_set1_ps(b[j][2])));
        sum = _mm_add_ps(sum, _mm_mul_ps(a3, _mm_set1_ps(b[j][3])));
        _mm_storeu_ps(&out[j][0], sum);
    }
    return out;
#else
    return a * b;
#endif
}

// Brings an angle into [0, 360). fmod keeps the sign of its input, so -90 stays -90 and then
// becomes 270. Values within 1e-4 of a full turn become 0, so rounding noise just below zero does
// not read as almost 360.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}
}  // namespace

glm::quat Transform::AxisTurn(int axis, float degrees) {
    glm::vec3 about(0.0f);
    about[axis] = 1.0f;
    return glm::angleAxis(degrees * kDegToRad, about);
}

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    // Z first, then X, then Y: q = qY * qX * qZ.
    return AxisTurn(1, degrees.y) * AxisTurn(0, degrees.x) * AxisTurn(2, degrees.z);
}

glm::vec3 Transform::QuatToEuler(const glm::quat& qIn) {
    glm::quat q = glm::normalize(qIn);
    // Inverse of qY * qX * qZ: the rotation matrix's m[2][1] term gives the X angle.
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];  // row 1 column 2 in maths notation
    // Rounding can push the term slightly past 1, where asin would return NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    // Y and Z are read from terms that are all scaled by cos(X), so they fade to noise as X nears
    // 90 or -90 degrees. There both turns share one axis and only their combination is defined;
    // the other branch gives it all to Y and sets Z to 0. The limit 0.9999 is reached about 0.8
    // degrees from the pole.
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {Wrap360(x / kDegToRad), Wrap360(y / kDegToRad), Wrap360(z / kDegToRad)};
}

glm::vec3 Transform::localEulerAngles() const { return QuatToEuler(m_localRotation); }

void Transform::setLocalPosition(const glm::vec3& p) {
    m_localPosition = p;
    MarkChanged();
}
void Transform::setLocalRotation(const glm::quat& q) {
    // Repeated turns multiply quaternions, and rounding would slowly pull the length away from 1
    // without this.
    m_localRotation = glm::normalize(q);
    MarkChanged();
}
void Transform::setLocalScale(const glm::vec3& s) {
    m_localScale = s;
    MarkChanged();
}
void Transform::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(EulerToQuat(degrees)); }

void Transform::MarkChanged() {
    // Marks this subtree; stops early where a child is already dirty (its own subtree is too).
    ++m_changeStamp;
    // Set before the handlers below run, so that one reading this world pose gets a recomputed
    // value and not the old cache.
    m_worldDirty = true;
    SceneObject* self = gameObject();
    if (!self) return;
    // The answers are cached per component list. While none wants events, a component that changes
    // its answer later is not noticed until one is added or removed.
    if (m_eventsVersion != self->componentsVersion()) {  // which components want to hear: asked again after a change of them
        m_eventsVersion = self->componentsVersion();
        m_anyWantsEvents = false;
        for (const auto& comp : self->components()) m_anyWantsEvents = m_anyWantsEvents || comp->WantsTransformEvents();
    }
    if (m_anyWantsEvents)
        for (const auto& comp : self->components())
            if (comp->WantsTransformEvents()) comp->OnTransformChanged();
    for (const auto& c : self->children()) {
        Transform* t = c->transform();
        if (!t->m_worldDirty) t->MarkChanged();
    }
}

// The local matrix is translation * rotation * scale, so scale acts first. The world scale is a
// plain per-axis product and ignores rotation between the levels: under a parent scaled (2, 1, 1),
// a child of scale 1 turned 90 degrees about Z still reports (2, 1, 1), though its own X axis has
// length 1 in the world.
void Transform::UpdateWorld() const {
    glm::mat4 local = Product(Product(glm::translate(glm::mat4(1.0f), m_localPosition), glm::mat4_cast(m_localRotation)),
                              glm::scale(glm::mat4(1.0f), m_localScale));
    if (Transform* p = parent()) {
        // Refreshing the parent first keeps the rule that a clean node has no dirty ancestor; the
        // early stop in MarkChanged depends on it.
        if (p->m_worldDirty) p->UpdateWorld();
        m_world = Product(p->m_world, local);
        m_worldRotation = glm::normalize(p->m_worldRotation * m_localRotation);
        m_worldScale = p->m_worldScale * m_localScale;
    } else {
        m_world = local;
        m_worldRotation = m_localRotation;
        m_worldScale = m_localScale;
    }
    m_inverseValid = false;
    m_worldDirty = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (m_worldDirty) UpdateWorld();
    return m_world;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    if (m_worldDirty) UpdateWorld();
    if (!m_inverseValid) {
        // Needs a non-zero scale on every axis up the chain, as a flattened matrix has no inverse.
        m_worldInverse = glm::inverse(m_world);
        m_inverseValid = true;
    }
    return m_worldInverse;
}

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

glm::quat Transform::rotation() const {
    if (m_worldDirty) UpdateWorld();
    return m_worldRotation;
}

glm::vec3 Transform::lossyScale() const {
    if (m_worldDirty) UpdateWorld();
    return m_worldScale;
}

glm::vec3 Transform::eulerAngles() const { return QuatToEuler(rotation()); }

// With a parent at (10, 0, 0) of scale 2 and no rotation, the world point (14, 0, 0) is stored as
// local (2, 0, 0).
void Transform::setPosition(const glm::vec3& p) {
    Transform* par = parent();
    setLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::setRotation(const glm::quat& q) {
    Transform* par = parent();
    // World rotation is parent * local, so the parent's inverse has to be multiplied on the left.
    setLocalRotation(par ? glm::inverse(par->rotation()) * q : q);
}

void Transform::setEulerAngles(const glm::vec3& degrees) { setRotation(EulerToQuat(degrees)); }

// Writes both fields before a single MarkChanged, so handlers never see the new position with the
// old rotation and the subtree is walked once.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    Transform* par = parent();
    m_localPosition = par ? par->InverseTransformPoint(p) : p;
    m_localRotation = glm::normalize(par ? glm::inverse(par->rotation()) * q : q);
    MarkChanged();
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const { return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1)); }
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const { return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1)); }
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
// The 0 in w leaves the translation out; the points above use 1 to include it.
glm::vec3 Transform::TransformVector(const glm::vec3& v) const { return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0)); }

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is rotated but not scaled, so its length is in world units whatever the
    // object's scale.
    setPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    glm::quat r = EulerToQuat(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own.
    if (worldSpace) setRotation(r * rotation());
    else setLocalRotation(m_localRotation * r);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 f = target - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    glm::vec3 r = glm::cross(worldUp, f);
    // Looking straight along the up vector makes the cross product vanish; with the default up, X
    // is perpendicular to the view and can stand in.
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    setRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

Transform* Transform::parent() const {
    SceneObject* o = gameObject();
    return o && o->parentObject() ? o->parentObject()->transform() : nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    SceneObject* self = gameObject();
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // The world pose must be read before MoveTo, because afterwards parent() leads to the new
    // parent.
    glm::vec3 wp = position();
    glm::quat wr = rotation();
    glm::vec3 ws = lossyScale();
    Transform* oldParent = parent();
    SceneObject* newObject = newParent ? newParent->gameObject() : nullptr;
    self->MoveTo(newObject, newObject ? newObject->scene() : self->scene());
    // Solves for the local pose that gives the saved world pose under the new parent. Scale is
    // divided per axis, so world 3 under parent 2 becomes 1.5; a zero parent axis keeps the world
    // value to avoid dividing by zero. Without the flag the local values stay and the object may
    // jump.
    if (worldPositionStays) {
        Transform* p = parent();
        m_localPosition = p ? p->InverseTransformPoint(wp) : wp;
        m_localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * wr : wr);
        glm::vec3 ps = p ? p->lossyScale() : glm::vec3(1);
        m_localScale = glm::vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z);
    }
    MarkChanged();
    // The new parent may differ in active state; refreshed last, when the pose is already final.
    self->RefreshActiveState();
    (void)oldParent;
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
    const auto& kids = gameObject()->children();
    if (index < 0 || index >= static_cast<int>(kids.size())) return nullptr;
    return kids[index]->transform();
}

// Takes the first child with a matching name at each level, active or not, and does not go back:
// if two children are called "a" and only the second has "b", "a/b" gives null. An empty path
// returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& c : current->gameObject()->children())
            if (c->name() == part) { next = c->transform(); break; }
        current = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    SceneObject* self = gameObject();
    SceneObject* p = self->parentObject();
    if (p) {
        const auto& kids = p->children();
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == self) return static_cast<int>(i);
    } else if (self->scene()) {
        auto& roots = self->scene()->roots();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i].get() == self) return static_cast<int>(i);
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    SceneObject* self = gameObject();
    SceneObject* p = self->parentObject();
    ObjectList* list = nullptr;
    if (p) list = const_cast<ObjectList*>(&p->children());
    else if (self->scene()) list = &self->scene()->roots();
    if (!list) return;
    int from = GetSiblingIndex();
    // The list holds at least this object, so the upper bound is never below 0.
    index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == index) return;
    // Ownership is taken out first, since erasing the filled slot would destroy the object. The
    // index is the final position: moving A to 2 in [A, B, C] leaves [B, C], then gives [B, C, A].
    auto moving = std::move((*list)[from]);
    list->erase(list->begin() + from);
    list->insert(list->begin() + index, std::move(moving));
    SceneObject::NoteStructureChange();  // searches and layouts go through siblings in this order
}

// Relies on the clamp in SetSiblingIndex to turn the huge index into the last position.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Counting the object itself also lets SetParent refuse to make an object its own parent.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == other) return true;
    return false;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent()) t = t->parent();
    return const_cast<Transform*>(t);
}

}  // namespace engine
