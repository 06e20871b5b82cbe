#pragma once
// Private to the GL backend: every GLSL source in one place. Each body starts after the version
// line, which the backend puts in front (kVersion), so another GLSL dialect swaps one line.
#include <string>

namespace engine::gl_shaders {

inline const char* kVersion = "#version 330 core\n";

inline std::string WithVersion(const char* body, const std::string& defines = {}) { return std::string(kVersion) + defines + body; }

// Meshes: one directional light (wrapped Lambert, so the dark side keeps some shape) plus ambient,
// emission added; shadowed by the light's depth map with a soft 12-tap filter; unlit draws the
// colour as is. The fragment shader is built once per shadow mode (SHADOWS 0 none, 1 hard, 2 soft,
// defined in front of it): a software rasteriser runs both sides of a branch on a uniform, so the
// taps of a switched-off mode would still cost their lookups.
// The soft filter takes its taps in three rounds of four, in a loop whose bound is a uniform
// (uShadowRounds, 3) so that the compiler keeps it a loop: such a rasteriser leaves a loop as soon
// as no pixel of the group it shades still runs it, while it pays for every `if`. The first round's
// four taps lie spread round the disc; a spot they find wholly lit or wholly shadowed is taken as
// that and leaves after one round; other spots sum all twelve in tap order, 0 to 11.
inline const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uLightMatrix;
out vec3 vNormal;
out vec4 vLightPos;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vLightPos = uLightMatrix * (uModel * vec4(aPosition, 1.0));
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

inline const char* kLitFragment = R"(
in vec3 vNormal;
in vec4 vLightPos;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
out vec4 fragColor;
#if SHADOWS != 0
uniform float uShadowStrength;
uniform float uShadowTexel;   // 1 / depth map size
uniform int uShadowRounds;    // 3: rounds of four soft taps
uniform sampler2DShadow uShadowMap;

const vec2 kTaps[12] = vec2[](vec2(-0.326, -0.406), vec2(-0.840, -0.074), vec2(-0.696, 0.457), vec2(-0.203, 0.621),
                              vec2(0.962, -0.195), vec2(0.473, -0.480), vec2(0.519, 0.767), vec2(0.185, -0.893),
                              vec2(0.507, 0.064), vec2(0.896, 0.412), vec2(-0.322, -0.933), vec2(-0.792, -0.598));

float Lit(vec3 p, float slope) {
    if (p.z >= 1.0 || p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0) return 1.0;  // outside the map: lit
    float bias = 0.0015 + 0.003 * slope;
#if SHADOWS == 1
    return texture(uShadowMap, vec3(p.xy, p.z - bias));
#else
    float t2 = 0.0, t4 = 0.0, t6 = 0.0, t10 = 0.0, head = 0.0, lit = 1.0;
    for (int k = 0; k < uShadowRounds; ++k) {
        // k 0: taps 2, 4, 6, 10; 1: 0, 1, 3, 5; 2: 7, 8, 9, 11
        vec2 oa = k == 0 ? kTaps[2] * 2.5 : k == 1 ? kTaps[0] * 2.5 : kTaps[7] * 2.5;
        vec2 ob = k == 0 ? kTaps[4] * 2.5 : k == 1 ? kTaps[1] * 2.5 : kTaps[8] * 2.5;
        vec2 oc = k == 0 ? kTaps[6] * 2.5 : k == 1 ? kTaps[3] * 2.5 : kTaps[9] * 2.5;
        vec2 od = k == 0 ? kTaps[10] * 2.5 : k == 1 ? kTaps[5] * 2.5 : kTaps[11] * 2.5;
        float a = texture(uShadowMap, vec3(p.xy + oa * uShadowTexel, p.z - bias));
        float b = texture(uShadowMap, vec3(p.xy + ob * uShadowTexel, p.z - bias));
        float c = texture(uShadowMap, vec3(p.xy + oc * uShadowTexel, p.z - bias));
        float d = texture(uShadowMap, vec3(p.xy + od * uShadowTexel, p.z - bias));
        if (k == 0) {
            t2 = a; t4 = b; t6 = c; t10 = d;
            lit = (a + b + c + d) * 0.25;
        } else if (k == 1) {
            head = a + b + t2 + c + t4 + d + t6;  // taps 0 to 6
        } else {
            lit = (head + a + b + c + t10 + d) / 12.0;
        }
        if (k == 0 && (lit == 0.0 || lit == 1.0)) break;
    }
    return lit;
#endif
}
#endif

void main() {
    if (uUnlit == 1) { fragColor = uColor; return; }
    vec3 n = normalize(vNormal);
    float facing = dot(n, -uLightDirection);
    float diffuse = max(facing * 0.85 + 0.15, 0.0);
    float shade = 1.0;
#if SHADOWS != 0
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    float slope = 1.0 - clamp(facing, 0.0, 1.0);
    shade = mix(1.0, Lit(p, slope), uShadowStrength);
#endif
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse * shade) + uEmission;
    fragColor = vec4(min(lit, vec3(1.0)), uColor.a);
}
)";

// The light's depth map: positions only.
inline const char* kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uMvp;
void main() { gl_Position = uMvp * vec4(aPosition, 1.0); }
)";

inline const char* kDepthFragment = R"(
void main() {}
)";

// Lines and UI: vertex colour, times a texture (white for untextured shapes).
inline const char* kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

inline const char* kFlatFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace engine::gl_shaders
