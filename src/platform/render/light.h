#pragma once
// Light: a directional light shining along its object's forward (+Z) axis. The renderer uses the
// first active, enabled directional light it finds; other light types are kept for content only.
// Its shadows (none by default) fall on every lit mesh from every mesh that casts them.
//   { "type": "Light", "lightType": "Directional", "color": "#FFF4E0", "intensity": 1, "shadows": "Soft", "shadowStrength": 0.7 }
#include <glm/vec4.hpp>

#include "platform/content/type_registry.h"
#include "platform/scene/behaviour.h"

namespace engine {

enum class LightType { Spot = 0, Directional = 1, Point = 2 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };

class Light : public Behaviour {
public:
    LightType type() const { return m_type; }
    void setType(LightType t) { m_type = t; }
    const glm::vec4& color() const { return m_color; }
    void setColor(const glm::vec4& c) { m_color = c; }
    float intensity() const { return m_intensity; }
    void setIntensity(float i) { m_intensity = i; }
    LightShadows shadows() const { return m_shadows; }
    void setShadows(LightShadows s) { m_shadows = s; }
    float shadowStrength() const;                // 0 (no darkening) .. 1 (no direct light in shadow)
    void setShadowStrength(float s) { m_shadowStrength = s; }

    static void Reflect(TypeBuilder<Light>& t);

private:
    LightType m_type = LightType::Directional;
    glm::vec4 m_color{1, 1, 1, 1};
    float m_intensity = 1.0f;
    LightShadows m_shadows = LightShadows::None;
    float m_shadowStrength = 1.0f;
};

}  // namespace engine
