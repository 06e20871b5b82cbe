#include "platform/render/light.h"

namespace engine {
namespace {
const bool s_lightTypeNames = [] {
    RegisterEnumNames(typeid(LightType), {{"Spot", 0}, {"Directional", 1}, {"Point", 2}});
    return true;
}();
}  // namespace

ENGINE_REGISTER_TYPE(Light, "Light");

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("lightType", &Light::m_type).Field("color", &Light::m_color).Field("intensity", &Light::m_intensity, FieldRange::Between(0, 100));
}

}  // namespace engine
