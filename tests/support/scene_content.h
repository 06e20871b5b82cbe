#pragma once
// Objects described as in a content file, built straight into the running engine's scene.
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/content/content_loader.h"
#include "platform/content/load_context.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace testsupport {

// The tree of `entry`, placed at the root of the active scene (an empty one is made when none is
// loaded) and switched on as the loader does, its references resolved first. The number of content
// problems met goes to *problems; null when nothing could be built.
inline engine::SceneObject* BuildInScene(const nlohmann::json& entry, int* problems = nullptr) {
    engine::LoadContext ctx("test");
    std::unique_ptr<engine::SceneObject> built = engine::ContentLoader::BuildObject(entry, ctx);
    ctx.RunDeferred();
    if (problems) *problems = ctx.errorCount();
    if (!built) return nullptr;
    engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) scene = engine::World::Get().CreateScene("Untitled");
    engine::SceneObject* raw = built.get();
    raw->SetSceneRecursive(scene);
    scene->roots().push_back(std::move(built));
    raw->RefreshActiveState();
    return raw;
}

}  // namespace testsupport
