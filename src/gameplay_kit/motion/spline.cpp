#include "gameplay_kit/motion/spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/content/field_codec.h"
#include "platform/runtime/log.h"
#include "platform/scene/transform.h"

namespace TBGameplay {

ENGINE_REGISTER_TYPE(Spline, "Spline");

void Spline::Reflect(engine::TypeBuilder<Spline>& t) {
    engine::RegisterEnumNames(typeid(BezierControlPointMode), {{"Free", 0}, {"Aligned", 1}, {"Mirrored", 2}});
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_points", &Spline::m_points)
        .Field("m_modes", &Spline::m_modes)
        .Field("m_loop", &Spline::m_loop)
        .Field("m_distributedEvaluation", &Spline::m_distributedEvaluation)
        .Field("m_isInWorldSpace", &Spline::m_isInWorldSpace)
        .Field("m_showDirection", &Spline::m_showDirection)
        .Field("m_directionColour", &Spline::m_directionColour)
        .Field("m_stepsPerCurve", &Spline::m_stepsPerCurve)
        .Field("m_directionScale", &Spline::m_directionScale)
        .Field("m_renderWhenNotSelected", &Spline::m_renderWhenNotSelected)
        .Method("Reset", &Spline::Reset);
}

namespace {

// Clamps to [0, 1]; a NaN becomes 0 so that it can never pick a curve outside the list.
float Clamp01(float t) { return t > 0.0f ? (t < 1.0f ? t : 1.0f) : 0.0f; }

}  // namespace

Spline::Spline() { Reset(); }

// Content may hand over a list that is not 3n + 1 points long, or a mode list of the wrong size;
// evaluation indexes both without checks, so they are made whole here once, with one line each.
void Spline::Awake() {
    InitSpline();
    int count = ControlPointCount();
    if (count < 4) {
        engine::Log::Error("Spline on {}: {} control points, at least 4 are needed; using the default straight spline", name(), count);
        Reset();
    } else if ((count - 1) % 3 != 0) {
        engine::Log::Warning("Spline on {}: {} control points is not 3n + 1; the last {} are ignored", name(), count, (count - 1) % 3);
        m_points.resize(static_cast<size_t>(CurveCount() * 3 + 1));
    }
    m_modes.resize(static_cast<size_t>(CurveCount() + 1), BezierControlPointMode::Free);  // missing modes are Free
    CalculateDistribution();
}

void Spline::SetLoop(bool loop) {
    m_loop = loop;
    if (!loop || m_modes.empty() || m_points.empty()) return;
    m_modes.back() = m_modes.front();
    // In world space SetControlPoint converts its argument, so hand it P0 as a world position.
    glm::vec3 first = m_points.front();
    SetControlPoint(0, m_isInWorldSpace ? transform()->TransformPoint(first) : first);
}

bool Spline::ValidIndex(int index, const char* operation) const {
    if (index >= 0 && index < ControlPointCount()) return true;
    engine::Log::Error("Spline on {}: {} of control point {} (the spline has {})", name(), operation, index, ControlPointCount());
    return false;
}

glm::vec3 Spline::GetControlPoint(int index) const {
    if (!ValidIndex(index, "GetControlPoint")) return glm::vec3(0.0f);
    return m_points[static_cast<size_t>(index)];
}

void Spline::SetControlPoint(int index, glm::vec3 point) {
    if (!ValidIndex(index, "SetControlPoint")) return;
    if (m_isInWorldSpace) point = transform()->InverseTransformPoint(point);
    std::vector<glm::vec3>& p = m_points;
    int count = ControlPointCount();
    if (index % 3 == 0) {
        glm::vec3 delta = point - p[static_cast<size_t>(index)];
        if (m_loop && count >= 4) {
            if (index == 0) {
                p[1] += delta;
                p[static_cast<size_t>(count - 2)] += delta;
                p[static_cast<size_t>(count - 1)] = point;
            } else if (index == count - 1) {
                p[0] = point;
                p[1] += delta;
                p[static_cast<size_t>(index - 1)] += delta;
            } else {
                p[static_cast<size_t>(index - 1)] += delta;
                p[static_cast<size_t>(index + 1)] += delta;
            }
        } else {
            if (index > 0) p[static_cast<size_t>(index - 1)] += delta;
            if (index + 1 < count) p[static_cast<size_t>(index + 1)] += delta;
        }
    }
    p[static_cast<size_t>(index)] = point;
    EnforceMode(index);
}

BezierControlPointMode Spline::GetControlPointMode(int index) const {
    size_t k = static_cast<size_t>((index + 1) / 3);
    if (index < 0 || k >= m_modes.size()) return BezierControlPointMode::Free;
    return m_modes[k];
}

void Spline::SetControlPointMode(int index, BezierControlPointMode mode) {
    int k = (index + 1) / 3;
    if (index < 0 || k >= static_cast<int>(m_modes.size())) {
        engine::Log::Error("Spline on {}: SetControlPointMode of control point {} (the spline has {} anchors)", name(), index, m_modes.size());
        return;
    }
    int last = static_cast<int>(m_modes.size()) - 1;
    m_modes[static_cast<size_t>(k)] = mode;
    if (m_loop) {
        if (k == 0) m_modes[static_cast<size_t>(last)] = mode;
        else if (k == last) m_modes[0] = mode;
    }
    EnforceMode(index);
}

// The handle just edited (or, for an anchor, the one before it) stays; the opposite one follows
// the rule. Index wrap-around serves loops: before P0 lies P[count - 2], after the last anchor P1.
void Spline::EnforceMode(int index) {
    int count = ControlPointCount();
    int k = (index + 1) / 3;
    if (k < 0 || k >= static_cast<int>(m_modes.size()) || count < 4) return;
    BezierControlPointMode mode = m_modes[static_cast<size_t>(k)];
    int last = static_cast<int>(m_modes.size()) - 1;
    if (mode == BezierControlPointMode::Free || (!m_loop && (k == 0 || k == last))) return;
    int middle = 3 * k;
    int fixed, enforced;
    if (index <= middle) {
        fixed = middle - 1 < 0 ? count - 2 : middle - 1;
        enforced = middle + 1 >= count ? 1 : middle + 1;
    } else {
        fixed = middle + 1 >= count ? 1 : middle + 1;
        enforced = middle - 1 < 0 ? count - 2 : middle - 1;
    }
    if (middle >= count) return;
    const glm::vec3 m = m_points[static_cast<size_t>(middle)];
    glm::vec3 tangent = m - m_points[static_cast<size_t>(fixed)];
    if (mode == BezierControlPointMode::Aligned) {
        float length = glm::length(tangent);
        tangent = length > 0.00001f ? tangent / length : glm::vec3(0.0f);
        tangent *= glm::distance(m, m_points[static_cast<size_t>(enforced)]);
    }
    m_points[static_cast<size_t>(enforced)] = m + tangent;
}

glm::vec3 Spline::GetCubicPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    t = Clamp01(t);
    float s = 1.0f - t;
    return s * s * s * p0 + 3.0f * s * s * t * p1 + 3.0f * s * t * t * p2 + t * t * t * p3;
}

glm::vec3 Spline::GetCubicFirstDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
    t = Clamp01(t);
    float s = 1.0f - t;
    return 3.0f * s * s * (p1 - p0) + 6.0f * s * t * (p2 - p1) + 3.0f * t * t * (p3 - p2);
}

glm::vec3 Spline::GetQuadraticPoint(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t) {
    t = Clamp01(t);
    float s = 1.0f - t;
    return s * s * p0 + 2.0f * s * t * p1 + t * t * p2;
}

glm::vec3 Spline::GetQuadraticFirstDerivative(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t) {
    return 2.0f * (1.0f - t) * (p1 - p0) + 2.0f * t * (p2 - p1);
}

// Each curve gets a share of t equal to its share of the length; inside a curve the Bezier
// parameter runs linearly. A t that the shares' rounding leaves beyond the table belongs to the
// last curve; a spline of no length at all answers its first point.
float Spline::DistributedParameter(float t) const {
    int n = CurveCount();
    const std::vector<float>& d = m_segmentDistribution;
    if (n < 1 || static_cast<int>(d.size()) != n) return t;
    float w = 1.0f / static_cast<float>(n);
    if (d[0] >= t) return d[0] > 0.0f ? w * (t / d[0]) : 0.0f;
    float c = d[0];
    int i = 0;
    while (i + 1 < n && !(c + d[static_cast<size_t>(i + 1)] >= t)) {
        c += d[static_cast<size_t>(i + 1)];
        ++i;
    }
    if (i + 1 < n) {
        ++i;
    } else {
        c -= d[static_cast<size_t>(i)];
    }
    float share = d[static_cast<size_t>(i)];
    if (!(share > 0.0f)) return c > 0.0f ? w * static_cast<float>(i) : 0.0f;
    return w * static_cast<float>(i) + w * ((t - c) / share);
}

int Spline::CurveStart(float t, bool distributed, float& u) const {
    int n = CurveCount();
    if (t >= 1.0f) {
        u = 1.0f;
        return 3 * (n - 1);
    }
    float v = Clamp01(distributed ? DistributedParameter(t) : t);
    float x = v * static_cast<float>(n);
    int i = std::min(static_cast<int>(x), n - 1);
    u = x - static_cast<float>(i);
    return 3 * i;
}

glm::vec3 Spline::GetPointInternal(float t, bool distributedEvaluation) const {
    if (CurveCount() < 1) return m_points.empty() ? glm::vec3(0.0f) : m_points.front();
    float u = 0.0f;
    size_t i = static_cast<size_t>(CurveStart(t, distributedEvaluation, u));
    return GetCubicPoint(m_points[i], m_points[i + 1], m_points[i + 2], m_points[i + 3], u);
}

glm::vec3 Spline::GetPoint(float t) const {
    glm::vec3 local = GetPointInternal(t, m_distributedEvaluation);
    if (m_isInWorldSpace && gameObject()) return transform()->TransformPoint(local);
    return local;
}

// The derivative is given in the same space as GetPoint, so that a point plus a velocity is a
// point a little further along the curve: rotated and scaled into world space when the spline
// works in world space, as it is otherwise.
glm::vec3 Spline::GetVelocity(float t) const {
    if (CurveCount() < 1) return glm::vec3(0.0f);
    float u = 0.0f;
    size_t i = static_cast<size_t>(CurveStart(t, false, u));
    glm::vec3 d = GetCubicFirstDerivative(m_points[i], m_points[i + 1], m_points[i + 2], m_points[i + 3], u);
    if (m_isInWorldSpace && gameObject()) return transform()->TransformVector(d);
    return d;
}

float Spline::AccuracyToStepSize(float accuracy) {
    if (!(accuracy > 0.0f)) return 0.2f;
    return std::clamp(1.0f / accuracy, 0.001f, 0.2f);
}

// The number of samples does not depend on the width of the range: step is a fraction of it.
float Spline::GetLengthApproximately(float startNormalizedT, float endNormalizedT, float accuracy) const {
    float lo = std::max(std::min(startNormalizedT, endNormalizedT), 0.0f);
    float hi = std::min(std::max(startNormalizedT, endNormalizedT), 1.0f);
    float step = (hi - lo) * AccuracyToStepSize(accuracy);
    glm::vec3 prev = GetPointInternal(lo, false);
    float sum = 0.0f;
    if (step > 0.0f) {
        for (float t = lo + step; t < hi; t += step) {
            glm::vec3 p = GetPointInternal(t, false);
            sum += glm::distance(p, prev);
            prev = p;
        }
    }
    return sum + glm::distance(prev, GetPointInternal(hi, false));
}

void Spline::CalculateDistribution() {
    int n = std::max(CurveCount(), 0);
    m_segmentDistribution.assign(static_cast<size_t>(n), 0.0f);
    float total = GetLengthApproximately(0.0f, 1.0f, 100.0f);
    if (!(total > 0.0f)) return;  // no length: every share stays 0 (distributed evaluation gives P0)
    float w = 1.0f / static_cast<float>(n);
    for (int i = 0; i < n; ++i)
        m_segmentDistribution[static_cast<size_t>(i)] =
            GetLengthApproximately(w * static_cast<float>(i), w * static_cast<float>(i + 1), 100.0f) / total;
}

// Brute-force sampling from t = 0 in steps of AccuracyToStepSize; t = 1 itself is never
// sampled, and on equal distances the smaller t wins.
glm::vec3 Spline::FindClosestPoint(glm::vec3 worldPos, float& normalizedT, float accuracy) const {
    normalizedT = -1.0f;
    glm::vec3 best(0.0f);
    float bestDistance = std::numeric_limits<float>::infinity();
    float step = AccuracyToStepSize(accuracy);
    float t = 0.0f;
    do {
        glm::vec3 p = GetPoint(t);
        glm::vec3 d = worldPos - p;
        float distance = glm::dot(d, d);
        if (distance < bestDistance) {
            best = p;
            normalizedT = t;
            bestDistance = distance;
        }
        t += step;
    } while (t < 1.0f);
    return best;
}

void Spline::AddPointAtIndex(int point) {
    int p = point * 3;
    int count = ControlPointCount();
    if (p < 3 || p > count - 1) return;  // 0 (and anything past the last curve) changes nothing
    glm::vec3 mid = (m_points[static_cast<size_t>(p - 3)] + m_points[static_cast<size_t>(p)]) * 0.5f;
    const glm::vec3 x(1.0f, 0.0f, 0.0f);
    m_points.insert(m_points.begin() + (p - 1), {mid - x, mid, mid + x});
    m_modes.push_back(m_modes.empty() ? BezierControlPointMode::Free : m_modes.back());
    EnforceMode(ControlPointCount() - 4);
    if (m_loop) {
        m_points.back() = m_points.front();
        m_modes.back() = m_modes.front();
        EnforceMode(0);
    }
}

void Spline::InitSpline() {
    if (m_points.empty()) Reset();
}

void Spline::Reset() {
    m_points = {{1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}};
    m_modes = {BezierControlPointMode::Free, BezierControlPointMode::Free};
}

}  // namespace TBGameplay
