#pragma once
// RenderSettings: scene-wide lighting values (one set per process).
#include <glm/vec4.hpp>

namespace engine {

class RenderSettings {
public:
    static glm::vec4 ambientLight();             // added to every lit surface (default 0.4 grey)
    static void setAmbientLight(const glm::vec4& c);
    static float ambientIntensity();             // scales ambientLight (default 1)
    static void setAmbientIntensity(float i);
    static void Reset();                         // back to the defaults
};

}  // namespace engine
