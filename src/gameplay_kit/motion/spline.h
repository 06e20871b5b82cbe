#pragma once
// Spline: a chain of cubic Bezier curves joined end to end. Points P0 .. P3n in the object's local
// space; every third point is an anchor the curve passes through, the others are handles. Curve i
// runs through P[3i] .. P[3i+3]. Parameters t run 0..1 over the whole chain.
//   { "type": "Spline", "m_points": [[1,0,0], [2,0,0], [3,0,0], [4,0,0]], "m_modes": ["Free", "Free"],
//     "m_loop": false, "m_distributedEvaluation": false, "m_isInWorldSpace": false }
// The length table (each curve's share of the length) is measured once, when the object wakes.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/base_behaviour.h"
#include "gameplay_kit/motion/bezier_control_point_mode.h"

namespace TBGameplay {

class Spline : public TBCore::BaseBehaviour {
public:
    Spline();
    void Awake() override;  // checks the point list (InitSpline), then measures the length table

    int ControlPointCount() const { return static_cast<int>(m_points.size()); }
    int CurveCount() const { return (ControlPointCount() - 1) / 3; }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop);                                       // true: last mode and last anchor snap to the first
    const std::vector<glm::vec3>& Points() const { return m_points; }
    void SetPoints(std::vector<glm::vec3> points) { m_points = std::move(points); }  // no checks, modes unchanged

    glm::vec3 GetControlPoint(int index) const;                    // stored local point
    void SetControlPoint(int index, glm::vec3 point);              // world position when in world space; keeps the handles
    BezierControlPointMode GetControlPointMode(int index) const;   // mode of the anchor owning that point
    void SetControlPointMode(int index, BezierControlPointMode mode);

    glm::vec3 GetPoint(float t) const;                             // world when in world space, else local
    glm::vec3 GetPointInternal(float t, bool distributedEvaluation) const;  // local space
    glm::vec3 GetVelocity(float t) const;                          // derivative along the plain parameter, in GetPoint's space
    void AddPointAtIndex(int point);                               // new anchor in the middle of curve point - 1
    bool IsInWorldSpace() const { return m_isInWorldSpace; }
    void InitSpline();                                             // Reset when there are no points
    void Reset();                                                  // one straight curve (1,0,0) .. (4,0,0)
    float GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy = 50) const;  // local, plain parameter
    glm::vec3 FindClosestPoint(glm::vec3 worldPos, float& normalizedT, float accuracy = 100) const;       // sampled; t = -1 when none

    // Display settings of the editing tool: stored and handed out only.
    bool ShowDirection() const { return m_showDirection; }
    bool RenderWhenNotSelected() const { return m_renderWhenNotSelected; }
    glm::vec4 GetDirectionColour() const { return m_directionColour; }
    float GetDirectionScale() const { return m_directionScale; }
    int GetDirectionStepSize() const { return m_stepsPerCurve; }

    const std::vector<BezierControlPointMode>& Modes() const { return m_modes; }
    const std::vector<float>& SegmentDistribution() const { return m_segmentDistribution; }
    void SetDistributedEvaluation(bool on) { m_distributedEvaluation = on; }
    void SetInWorldSpace(bool on) { m_isInWorldSpace = on; }
    void CalculateDistribution();                                  // re-measures the length table (wake-up does it once)

    static glm::vec3 GetCubicPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t);
    static glm::vec3 GetCubicFirstDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t);
    static glm::vec3 GetQuadraticPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t);
    static glm::vec3 GetQuadraticFirstDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t);
    static float AccuracyToStepSize(float accuracy);               // 1 / accuracy in [0.001, 0.2]; 0.2 when accuracy <= 0

    static void Reflect(engine::TypeBuilder<Spline>& t);

private:
    float DistributedParameter(float t) const;                    // fraction of the length -> curve parameter
    int CurveStart(float t, bool distributed, float& u) const;    // first point of the curve for t, and its local parameter
    void EnforceMode(int index);
    bool ValidIndex(int index, const char* operation) const;

    std::vector<glm::vec3> m_points;
    std::vector<BezierControlPointMode> m_modes;
    bool m_loop = false;
    bool m_distributedEvaluation = false;
    bool m_isInWorldSpace = false;
    bool m_showDirection = false;
    glm::vec4 m_directionColour{0, 1, 0, 1};
    int m_stepsPerCurve = 10;
    float m_directionScale = 0.5f;
    bool m_renderWhenNotSelected = false;
    std::vector<float> m_segmentDistribution;
};

}  // namespace TBGameplay
