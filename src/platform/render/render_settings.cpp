/*
 * Holds the settings in plain file-level variables without locking. The shadow distance, shadow
 * resolution and sample count are brought into range when set, so their getters return usable
 * values; the other setters store what they are given.
 */
#include "platform/render/render_settings.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
const glm::vec4 kDefaultAmbient{0.4f, 0.4f, 0.4f, 1.0f};
glm::vec4 g_ambient = kDefaultAmbient;
float g_ambientIntensity = 1.0f;
bool g_shadows = true;
float g_shadowDistance = 20.0f;
int g_shadowResolution = 1024;
int g_antiAliasing = 4;
}  // namespace

glm::vec4 RenderSettings::ambientLight() { return g_ambient; }
void RenderSettings::setAmbientLight(const glm::vec4& c) { g_ambient = c; }
float RenderSettings::ambientIntensity() { return g_ambientIntensity; }
void RenderSettings::setAmbientIntensity(float i) { g_ambientIntensity = i; }
bool RenderSettings::shadows() { return g_shadows; }
void RenderSettings::setShadows(bool on) { g_shadows = on; }
float RenderSettings::shadowDistance() { return g_shadowDistance; }
// The finite check comes first because std::max(NaN, 1.0f) would return the NaN.
void RenderSettings::setShadowDistance(float metres) { g_shadowDistance = std::isfinite(metres) ? std::max(metres, 1.0f) : 20.0f; }
int RenderSettings::shadowResolution() { return g_shadowResolution; }
void RenderSettings::setShadowResolution(int texels) { g_shadowResolution = std::clamp(texels, 256, 4096); }
int RenderSettings::antiAliasing() { return g_antiAliasing; }
// Ties go up: 3 becomes 4 and 6 becomes 8.
void RenderSettings::setAntiAliasing(int samples) { g_antiAliasing = samples <= 0 ? 0 : samples <= 2 ? 2 : samples <= 5 ? 4 : 8; }

// Repeats the initial values above, so a changed default must be changed in both places.
void RenderSettings::Reset() {
    g_ambient = kDefaultAmbient;
    g_ambientIntensity = 1.0f;
    g_shadows = true;
    g_shadowDistance = 20.0f;
    g_shadowResolution = 1024;
    g_antiAliasing = 4;
}

}  // namespace engine
