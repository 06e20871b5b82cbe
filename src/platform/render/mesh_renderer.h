#pragma once
// MeshRenderer: draws one of the built-in meshes with the object's transform.
//   { "type": "MeshRenderer", "mesh": "Cube", "material": "asset:materials/Red", "color": "#FF0000" }
// The mesh name sits on the renderer itself (there is no separate mesh component).
#include "platform/render/primitive_mesh.h"
#include "platform/render/renderer.h"

namespace engine {

class MeshRenderer : public Renderer {
public:
    PrimitiveType mesh() const { return m_mesh; }  // default Cube
    void setMesh(PrimitiveType m) { m_mesh = m; }
    bool castShadows() const { return m_castShadows; }  // into the light's shadow map (default on)
    void setCastShadows(bool c) { m_castShadows = c; }

    static void Reflect(TypeBuilder<MeshRenderer>& t);

private:
    PrimitiveType m_mesh = PrimitiveType::Cube;
    bool m_castShadows = true;
};

}  // namespace engine
