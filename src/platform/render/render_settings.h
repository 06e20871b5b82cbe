#pragma once
// RenderSettings: scene-wide lighting values and the window's quality switches (one set per process).
#include <glm/vec4.hpp>

namespace engine {

class RenderSettings {
public:
    static glm::vec4 ambientLight();             // added to every lit surface (default 0.4 grey)
    static void setAmbientLight(const glm::vec4& c);
    static float ambientIntensity();             // scales ambientLight (default 1)
    static void setAmbientIntensity(float i);
    static bool shadows();                       // the light's shadows are drawn (default on)
    static void setShadows(bool on);
    static float shadowDistance();               // metres from the camera that get shadows (default 20)
    static void setShadowDistance(float metres); // at least 1
    static int shadowResolution();               // depth map size in texels (default 1024)
    static void setShadowResolution(int texels); // 256..4096
    static int antiAliasing();                   // multisampling samples of the 3D view: 0 off, 2, 4 or 8 (default 4)
    static void setAntiAliasing(int samples);    // other values: the nearest of those
    static void Reset();                         // back to the defaults
};

}  // namespace engine
