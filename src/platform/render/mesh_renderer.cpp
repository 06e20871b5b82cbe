/*
 * Registers MeshRenderer's fields on top of Renderer's, and the mesh names that content may use.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/content/field_codec.h"

namespace engine {
namespace {
// Names come from PrimitiveMesh, so the two cannot drift apart. The cast needs PrimitiveType
// values to run from 0 to kCount - 1 without gaps.
const bool s_meshNames = [] {
    std::vector<std::pair<std::string, int>> names;
    for (int i = 0; i < PrimitiveMesh::kCount; ++i) names.emplace_back(PrimitiveMesh::Name(static_cast<PrimitiveType>(i)), i);
    RegisterEnumNames(typeid(PrimitiveType), std::move(names));
    return true;
}();
}  // namespace

ENGINE_REGISTER_TYPE(MeshRenderer, "MeshRenderer");

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Base<Renderer>().Field("mesh", &MeshRenderer::m_mesh).Field("castShadows", &MeshRenderer::m_castShadows);
}

}  // namespace engine
