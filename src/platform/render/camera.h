#pragma once
// Camera: renders the scene from its object's pose, looking along +Z (left-handed, Y up).
// Viewport coordinates run 0..1 across the camera's rect, screen pixels from the bottom-left
// corner of the screen; the z of a viewport or screen point is the distance in front of the camera.
//   { "type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.3, "farClipPlane": 1000,
//     "orthographic": false, "orthographicSize": 5, "rect": [0, 0, 1, 1],
//     "backgroundColor": "#314D79", "clearFlags": "SolidColor", "depth": 0 }
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/content/type_registry.h"
#include "platform/render/ray.h"
#include "platform/runtime/rect.h"
#include "platform/scene/behaviour.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };  // Skybox: the sky gradient (background colour without a sky top)

class Camera : public Behaviour {
public:
    ~Camera() override;

    static Camera* main();                             // first active, enabled camera tagged "MainCamera", or null
    static std::vector<Camera*> allCameras();          // active, enabled cameras in the order they were enabled
    static int allCamerasCount();

    float fieldOfView() const { return m_fieldOfView; }  // vertical, degrees
    void setFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float nearClipPlane() const { return m_near; }
    void setNearClipPlane(float d) { m_near = d; }
    float farClipPlane() const { return m_far; }
    void setFarClipPlane(float d) { m_far = d; }
    bool orthographic() const { return m_orthographic; }
    void setOrthographic(bool o) { m_orthographic = o; }
    float orthographicSize() const { return m_orthographicSize; }  // half the view height in world units
    void setOrthographicSize(float s) { m_orthographicSize = s; }
    const Rect& rect() const { return m_rect; }       // normalised viewport rect (0..1 of the screen)
    void setRect(const Rect& r) { m_rect = r; }
    const glm::vec4& backgroundColor() const { return m_background; }
    void setBackgroundColor(const glm::vec4& c) { m_background = c; }
    const glm::vec4& skyTopColor() const;             // Skybox clear: a gradient from the background colour at
    void setSkyTopColor(const glm::vec4& c) { m_skyTop = c; }  // the bottom to this at the top (alpha 0: none)
    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void setClearFlags(CameraClearFlags f) { m_clearFlags = f; }
    float depth() const { return m_depth; }            // cameras draw in increasing depth
    void setDepth(float d) { m_depth = d; }
    int cullingMask() const { return m_cullingMask; }  // layers drawn (bit per layer; -1 all)
    void setCullingMask(int mask) { m_cullingMask = mask; }

    Rect pixelRect() const;                            // the viewport rect in screen pixels (clipped to the screen)
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;                              // pixel width / height of the viewport

    glm::mat4 worldToCameraMatrix() const;             // world -> view space (+Z forward, no scale)
    glm::mat4 cameraToWorldMatrix() const;
    glm::mat4 projectionMatrix() const;                // view -> GL clip space (depth -1..1)

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
    Ray ViewportPointToRay(const glm::vec3& viewport) const;  // from the near plane, away from the camera
    Ray ScreenPointToRay(const glm::vec3& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<Camera>& t);

private:
    float m_fieldOfView = 60.0f;
    float m_near = 0.3f, m_far = 1000.0f;
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    Rect m_rect{0, 0, 1, 1};
    glm::vec4 m_background{0.192f, 0.302f, 0.475f, 1.0f};
    glm::vec4 m_skyTop{0.0f};
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    float m_depth = 0.0f;
    int m_cullingMask = -1;
};

}  // namespace engine
