/*
 * Keeps a scene's loaded flag and lists its roots, leaving out those being torn down; a real
 * switch of the flag counts as a structure change.
 */
#include "platform/scene/scene.h"

#include "platform/scene/scene_object.h"

namespace engine {

void Scene::setLoaded(bool loaded) {
    if (loaded != m_loaded) SceneObject::NoteStructureChange();
    m_loaded = loaded;
}

Scene::Scene(std::string name, Kind kind) : m_name(std::move(name)), m_kind(kind) {}
Scene::~Scene() = default;

std::vector<SceneObject*> Scene::GetRootGameObjects() const {
    std::vector<SceneObject*> out;
    out.reserve(m_roots.size());
    for (const auto& r : m_roots)
        if (!r->m_tornDown) out.push_back(r.get());
    return out;
}

}  // namespace engine
