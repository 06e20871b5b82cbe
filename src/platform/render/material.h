#pragma once
// Material: a data asset giving a surface its look (content/assets/..., "type": "Material").
//   { "type": "Material", "color": "#D03030", "emission": "#000000", "unlit": false }
// Materials are shared: changing one changes every renderer that uses it. A renderer's own
// colour override (MeshRenderer::setColor) changes only that renderer.
#include <glm/vec4.hpp>

#include "platform/content/type_registry.h"
#include "platform/scene/data_asset.h"

namespace engine {

class Material : public DataAsset {
public:
    const glm::vec4& color() const { return m_color; }        // base colour, alpha < 1 blends
    void setColor(const glm::vec4& c) { m_color = c; }
    const glm::vec4& emission() const { return m_emission; }  // rgb added after lighting (alpha unused)
    void setEmission(const glm::vec4& e) { m_emission = e; }
    bool unlit() const { return m_unlit; }                     // true: colour as is, no lighting
    void setUnlit(bool u) { m_unlit = u; }

    static Material* Create(const glm::vec4& color, const std::string& name = "Material");  // owned by the running engine
    static void Reflect(TypeBuilder<Material>& t);

private:
    glm::vec4 m_color{1, 1, 1, 1};
    glm::vec4 m_emission{0, 0, 0, 1};
    bool m_unlit = false;
};

}  // namespace engine
