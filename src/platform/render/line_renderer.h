#pragma once
// LineRenderer: a polyline drawn as a flat strip facing the camera.
//   { "type": "LineRenderer", "positions": [[0,0,0], [1,0,0]], "startWidth": 0.1, "endWidth": 0.1,
//     "startColor": "#FFFFFF", "endColor": "#FFFFFF", "useWorldSpace": true, "loop": false }
// Width along the line: widthCurve (when it has keys) or startWidth..endWidth, times widthMultiplier.
// Colour: startColor..endColor times the renderer colour (material or override).
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/animation/animation_curve.h"
#include "platform/render/renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(m_positions.size()); }
    void setPositionCount(int count);                         // grows with (0, 0, 0), shrinks from the end
    glm::vec3 GetPosition(int index) const;                   // (0, 0, 0) out of range
    void SetPosition(int index, const glm::vec3& p);          // out of range: one error line
    void SetPositions(const std::vector<glm::vec3>& points);  // replaces all (and the count)
    const std::vector<glm::vec3>& positions() const { return m_positions; }

    float startWidth() const { return m_startWidth; }
    void setStartWidth(float w) { m_startWidth = w; }
    float endWidth() const { return m_endWidth; }
    void setEndWidth(float w) { m_endWidth = w; }
    float widthMultiplier() const { return m_widthMultiplier; }
    void setWidthMultiplier(float m) { m_widthMultiplier = m; }
    const AnimationCurve& widthCurve() const { return m_widthCurve; }
    void setWidthCurve(const AnimationCurve& c) { m_widthCurve = c; }
    float WidthAt(float t) const;                             // width at t in 0..1 along the line

    const glm::vec4& startColor() const { return m_startColor; }
    void setStartColor(const glm::vec4& c) { m_startColor = c; }
    const glm::vec4& endColor() const { return m_endColor; }
    void setEndColor(const glm::vec4& c) { m_endColor = c; }
    bool useWorldSpace() const { return m_useWorldSpace; }   // false: positions are in the object's space
    void setUseWorldSpace(bool w) { m_useWorldSpace = w; }
    bool loop() const { return m_loop; }                      // joins the last point to the first
    void setLoop(bool l) { m_loop = l; }

    std::vector<glm::vec3> WorldPoints() const;               // the points in world space

    static void Reflect(TypeBuilder<LineRenderer>& t);

private:
    std::vector<glm::vec3> m_positions;
    float m_startWidth = 0.1f, m_endWidth = 0.1f, m_widthMultiplier = 1.0f;
    AnimationCurve m_widthCurve;
    glm::vec4 m_startColor{1, 1, 1, 1}, m_endColor{1, 1, 1, 1};
    bool m_useWorldSpace = true;
    bool m_loop = false;
};

}  // namespace engine
