#pragma once
// Renderer: base of the components that draw in the 3D view (MeshRenderer, LineRenderer).
// It has an enabled flag, a shared material and an optional colour of its own.
#include <glm/vec4.hpp>

#include "platform/render/material.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace engine {

class Renderer : public Component {
public:
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);                 // OnEnable / OnDisable when the object is active
    bool IsEnabled() const override { return m_enabled; }

    Material* material() const { return m_material.get(); }   // shared; null draws white
    void setMaterial(Material* m) { m_material = m; }
    Material* sharedMaterial() const { return m_material.get(); }  // the same material (there are no per-renderer copies)
    void setSharedMaterial(Material* m) { m_material = m; }

    glm::vec4 color() const;                       // the override when set, else the material's colour, else white
    void setColor(const glm::vec4& c);             // this renderer only
    void ClearColor();                             // back to the material's colour
    bool hasColorOverride() const { return m_color.a >= 0; }

    static void Reflect(TypeBuilder<Renderer>& t);

protected:
    bool m_enabled = true;
    Ref<Material> m_material;
    glm::vec4 m_color{-1, -1, -1, -1};  // a negative alpha means "no override" (content sets it as "color")
};

}  // namespace engine
