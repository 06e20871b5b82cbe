#pragma once
// SplinePointDriver: keeps one control point of a Spline on this object's position, every frame
// after the movements have run, so a point can be animated (by a PatternMovement, say) like any
// object. The position is read in the spline's space: this object's world position when the
// spline works in world space, else its position in the spline object's local space.
//   { "type": "SplinePointDriver", "m_spline": "#ring", "m_index": 3 }
#include "core/base_behaviour.h"
#include "gameplay_kit/motion/spline.h"
#include "platform/scene/ref.h"

namespace TBGameplay {

class SplinePointDriver : public TBCore::BaseBehaviour {
public:
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<SplinePointDriver>& t);

private:
    engine::Ref<Spline> m_spline;
    int m_index = 0;
    bool m_reported = false;
};

}  // namespace TBGameplay
