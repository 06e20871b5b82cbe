/*
 * Ties Light's fields and enum values to their names in content, and limits the shadow strength
 * when it is read.
 */
#include "platform/render/light.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
const bool s_lightTypeNames = [] {
    RegisterEnumNames(typeid(LightType), {{"Spot", 0}, {"Directional", 1}, {"Point", 2}});
    return true;
}();
}  // namespace

ENGINE_REGISTER_TYPE(Light, "Light");

void Light::Reflect(TypeBuilder<Light>& t) {
    RegisterEnumNames(typeid(LightShadows), {{"None", 0}, {"Hard", 1}, {"Soft", 2}});
    t.Field("lightType", &Light::m_type)
        .Field("color", &Light::m_color)
        .Field("intensity", &Light::m_intensity, FieldRange::Between(0, 100))
        .Field("shadows", &Light::m_shadows)
        .Field("shadowStrength", &Light::m_shadowStrength, FieldRange::Fraction());
}

// The setter stores its argument unchecked, so limits apply here: 1.4 reads as 1 and -0.2 as 0.
// NaN would pass through clamp, so non-finite values read as 1.
float Light::shadowStrength() const { return std::isfinite(m_shadowStrength) ? std::clamp(m_shadowStrength, 0.0f, 1.0f) : 1.0f; }

}  // namespace engine
