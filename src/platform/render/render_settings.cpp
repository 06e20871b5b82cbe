#include "platform/render/render_settings.h"

namespace engine {
namespace {
const glm::vec4 kDefaultAmbient{0.4f, 0.4f, 0.4f, 1.0f};
glm::vec4 g_ambient = kDefaultAmbient;
float g_ambientIntensity = 1.0f;
}  // namespace

glm::vec4 RenderSettings::ambientLight() { return g_ambient; }
void RenderSettings::setAmbientLight(const glm::vec4& c) { g_ambient = c; }
float RenderSettings::ambientIntensity() { return g_ambientIntensity; }
void RenderSettings::setAmbientIntensity(float i) { g_ambientIntensity = i; }

void RenderSettings::Reset() {
    g_ambient = kDefaultAmbient;
    g_ambientIntensity = 1.0f;
}

}  // namespace engine
