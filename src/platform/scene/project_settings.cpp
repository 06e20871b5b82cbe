/*
 * Fills in the default project settings and answers tag, layer and collision lookups on them.
 * LayerMask runs the layer lookups on the current engine's project.
 */
#include "platform/scene/project_settings.h"

#include <algorithm>

#include "platform/runtime/engine_hub.h"

namespace engine {

void ProjectSettings::SetDefaults() {
    tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
    layers = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "DropItem"};
    // All bits set: every layer collides with every other and itself, including numbers that have
    // no name.
    collisionMatrix.assign(32, 0xFFFFFFFFu);
    fixedStep = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    referenceResolution = {1080, 1920};
    screenSize = {1080, 1920};
    scenes.clear();
    firstScene.clear();
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    if (name.empty()) return -1;
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return -1;
}

std::string ProjectSettings::LayerToName(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers.size()) ? layers[layer] : "";
}

// The matrix must already hold 32 rows, as SetDefaults gives it. The range check also keeps the
// shift below the width of a row.
bool ProjectSettings::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a > 31 || b > 31) return false;
    return (collisionMatrix[a] >> b) & 1u;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a > 31 || b > 31) return;
    // Both rows are written because LayersCollide reads only row a. Switching off 4 and 5 clears
    // bit 5 of row 4 and bit 4 of row 5.
    if (collide) {
        collisionMatrix[a] |= 1u << b;
        collisionMatrix[b] |= 1u << a;
    } else {
        collisionMatrix[a] &= ~(1u << b);
        collisionMatrix[b] &= ~(1u << a);
    }
}

bool ProjectSettings::HasTag(std::string_view tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

int LayerMask::NameToLayer(std::string_view name) { return EngineHub::Current().project().NameToLayer(name); }
std::string LayerMask::LayerToName(int layer) { return EngineHub::Current().project().LayerToName(layer); }
int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    // Unknown names add no bit. With the default layers, Water (4) and UI (5) give 16 + 32 = 48.
    for (auto n : names)
        if (int l = NameToLayer(n); l >= 0) mask |= 1 << l;
    return mask;
}

}  // namespace engine
