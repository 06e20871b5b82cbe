#pragma once
// The project settings: tags, layers and their collision matrix, time step, screen, scenes
// (read from content/project.json by ProjectFile).
#include <glm/vec2.hpp>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProjectSettings {
public:
    void SetDefaults();

    std::vector<std::string> tags;
    std::vector<std::string> layers;                // index = layer number (at most 32)
    std::vector<unsigned> collisionMatrix;          // bit j of row i: layers i and j collide
    float fixedStep = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // a longer frame counts this long: the game slows down
    glm::vec2 referenceResolution{1080, 1920};
    glm::ivec2 screenSize{1080, 1920};
    std::vector<std::string> scenes;                // names; content/scenes/<name>.json
    std::string firstScene;
    int problems = 0;                               // lines the last ProjectFile::Load reported
    bool usable = true;                             // false when the last load found no settings object at all

    int NameToLayer(std::string_view name) const;   // -1 when unknown
    std::string LayerToName(int layer) const;       // "" when unknown
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    bool HasTag(std::string_view tag) const;
};

// Layer helpers over the running engine's project.
class LayerMask {
public:
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static int GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace engine
