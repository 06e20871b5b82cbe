#pragma once
// Objects described as in a content file, built straight into the running engine's scene.
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/content/content_loader.h"
#include "platform/content/load_context.h"
#include "platform/scene/scene_object.h"

namespace testsupport {

// The tree of `entry`, placed at the root of the active scene and switched on as the loader does,
// its references resolved first. The number of content problems met goes to *problems; null when
// nothing could be built.
inline engine::SceneObject* BuildInScene(const nlohmann::json& entry, int* problems = nullptr) {
    engine::LoadContext ctx("test");
    std::unique_ptr<engine::SceneObject> built = engine::ContentLoader::BuildObject(entry, ctx);
    ctx.RunDeferred();
    if (problems) *problems = ctx.errorCount();
    return engine::ContentLoader::PlaceObject(std::move(built));
}

}  // namespace testsupport
