/*
 * Keeps the enabled cameras in a list and converts points and rays between world, viewport and
 * screen. Enabling appends a camera, while disabling or destroying removes it, so lookups follow
 * the order of enabling. A world point goes through view space to viewport coordinates, 0 to 1
 * across the camera's rectangle, and then to pixels; the way back undoes these steps in reverse.
 * The z of such a point stays the depth in front of the camera in world units. The projection
 * matrix and the conversions share aspect(), so they agree on the picture's shape.
 */
#include "platform/render/camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/detail/rect_field.h"
#include "platform/runtime/screen_size.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace engine {
namespace {

std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> cameras;
    return cameras;
}

void Forget(Camera* c) {
    auto& list = Enabled();
    list.erase(std::remove(list.begin(), list.end(), c), list.end());
}

const bool s_clearFlagNames = [] {
    // SolidColor and Color share the value 2, so content may use either name.
    RegisterEnumNames(typeid(CameraClearFlags), {{"Skybox", 1}, {"SolidColor", 2}, {"Color", 2}, {"Depth", 3}, {"Nothing", 4}});
    return true;
}();

}  // namespace

ENGINE_REGISTER_TYPE(Camera, "Camera");

// A sky top of alpha 0 (the default) means none: the sky is the plain background colour.
const glm::vec4& Camera::skyTopColor() const { return m_skyTop.a > 0.0f ? m_skyTop : m_background; }

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::m_fieldOfView, FieldRange::Above(0, 179))
        .Field("nearClipPlane", &Camera::m_near, FieldRange::Above(0, FieldRange::kWorldExtent))
        .Field("farClipPlane", &Camera::m_far, FieldRange::Above(0, FieldRange::kWorldExtent))
        .Field("orthographic", &Camera::m_orthographic)
        .Field("orthographicSize", &Camera::m_orthographicSize, FieldRange::Above(0, FieldRange::kWorldExtent))
        .Field("rect", &Camera::m_rect)
        .Field("backgroundColor", &Camera::m_background)
        .Field("skyTopColor", &Camera::m_skyTop)
        .Field("clearFlags", &Camera::m_clearFlags)
        .Field("depth", &Camera::m_depth)
        .Field("cullingMask", &Camera::m_cullingMask);
}

Camera::~Camera() { Forget(this); }

void Camera::OnEnable() {
    // Removing first keeps a camera from being listed twice; enabling it again moves it to the
    // end.
    Forget(this);
    Enabled().push_back(this);
}

void Camera::OnDisable() { Forget(this); }

// With several active cameras tagged MainCamera, the one enabled earliest wins.
Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
    return nullptr;
}

// Returns a copy, so a caller may enable or disable cameras while looping over it.
std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Enabled())
        if (c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

Rect Camera::pixelRect() const {
    glm::vec2 screen = ScreenSize::Pixels();
    // Each edge is clamped by itself, so a part off the screen is cut away, not shifted in. With x
    // = -0.25 and width 0.5 the edges are 0 and 0.25, which is 200 pixels of an 800 pixel screen.
    float x0 = std::clamp(m_rect.x, 0.0f, 1.0f), x1 = std::clamp(m_rect.x + m_rect.width, 0.0f, 1.0f);
    float y0 = std::clamp(m_rect.y, 0.0f, 1.0f), y1 = std::clamp(m_rect.y + m_rect.height, 0.0f, 1.0f);
    return {x0 * screen.x, y0 * screen.y, std::max(x1 - x0, 0.0f) * screen.x, std::max(y1 - y0, 0.0f) * screen.y};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    Rect r = pixelRect();
    // An empty rectangle counts as square, which keeps the divisions by the aspect finite.
    return r.height > 0 && r.width > 0 ? r.width / r.height : 1.0f;
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform* t = transform();
    // The object's scale is left out, so scaling it does not distort the view.
    return glm::translate(glm::mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform* t = transform();
    // Inverts cameraToWorldMatrix by undoing the translation first and then the rotation; the
    // conjugate is the inverse only for a unit quaternion.
    return glm::mat4_cast(glm::conjugate(t->rotation())) * glm::translate(glm::mat4(1.0f), -t->position());
}

// Both forms are left-handed, with depth mapped to -1 to 1.
glm::mat4 Camera::projectionMatrix() const {
    float a = aspect();
    if (m_orthographic)
        return glm::orthoLH_NO(-m_orthographicSize * a, m_orthographicSize * a, -m_orthographicSize, m_orthographicSize, m_near, m_far);
    return glm::perspectiveLH_NO(glm::radians(m_fieldOfView), a, m_near, m_far);
}

// With a 90 degree field of view and aspect 1, a view-space point (5, 0, 10) has halfHeight 1 and
// ndc.x 0.5, giving (0.75, 0.5, 10). A negative z in the result means the point lies behind the
// camera.
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    glm::vec3 view = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
    float a = aspect();
    glm::vec2 ndc;
    if (m_orthographic) {
        ndc = {view.x / (m_orthographicSize * a), view.y / m_orthographicSize};
    } else {
        float halfHeight = std::tan(glm::radians(m_fieldOfView) * 0.5f);
        // Keeps the divisor away from zero for points in the camera's own plane, without changing
        // its sign.
        float z = std::abs(view.z) < 1e-7f ? (view.z < 0 ? -1e-7f : 1e-7f) : view.z;
        ndc = {view.x / (z * halfHeight * a), view.y / (z * halfHeight)};
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    glm::vec2 ndc(viewport.x * 2.0f - 1.0f, viewport.y * 2.0f - 1.0f);
    float a = aspect();
    glm::vec3 view;
    if (m_orthographic) {
        view = {ndc.x * m_orthographicSize * a, ndc.y * m_orthographicSize, viewport.z};
    } else {
        float halfHeight = std::tan(glm::radians(m_fieldOfView) * 0.5f);
        // Perspective widens with depth, so viewport.z scales x and y: (0.75, 0.5, 10) returns to
        // (5, 0, 10) in the example above. At depth 0 every viewport position gives the camera's
        // own position.
        view = {ndc.x * halfHeight * a * viewport.z, ndc.y * halfHeight * viewport.z, viewport.z};
    }
    return glm::vec3(cameraToWorldMatrix() * glm::vec4(view, 1.0f));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    Rect r = pixelRect();
    // An empty rectangle yields 0 instead of a division by zero.
    return {r.width > 0 ? (screen.x - r.x) / r.width : 0.0f, r.height > 0 ? (screen.y - r.y) / r.height : 0.0f, screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    Rect r = pixelRect();
    return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

// The ray starts on the near plane, not at the camera. Orthographic rays run parallel to forward;
// perspective rays continue the line from the camera through the near point.
Ray Camera::ViewportPointToRay(const glm::vec3& viewport) const {
    glm::vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, m_near});
    if (m_orthographic) return Ray(onNear, transform()->forward());
    glm::vec3 dir = onNear - transform()->position();
    // With a tiny near distance that line is too short to give a direction, so forward is used.
    return Ray(onNear, glm::length(dir) > 1e-9f ? dir : transform()->forward());
}

Ray Camera::ScreenPointToRay(const glm::vec3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace engine
