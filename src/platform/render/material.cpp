/*
 * Registers Material with its content fields and creates materials at run time, which the World's
 * resource list owns while callers hold a plain pointer.
 */
#include "platform/render/material.h"

#include <memory>

#include "platform/runtime/engine_hub.h"
#include "platform/scene/detail/world.h"

namespace engine {

ENGINE_REGISTER_TYPE(Material, "Material");

void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("color", &Material::m_color).Field("emission", &Material::m_emission).Field("unlit", &Material::m_unlit);
}

Material* Material::Create(const glm::vec4& color, const std::string& name) {
    auto material = std::make_unique<Material>();
    material->setName(name);
    material->setColor(color);
    // Taken before the move, which empties the unique_ptr.
    Material* raw = material.get();
    World::Get().resources().ownedAssets.push_back(std::move(material));
    return raw;
}

}  // namespace engine
