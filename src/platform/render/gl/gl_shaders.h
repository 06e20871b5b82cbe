#pragma once
// Private to the GL backend: GLSL 3.30 sources.

namespace engine::gl_shaders {

// Meshes: one directional light (Lambert) plus ambient, emission added; unlit draws the colour as is.
inline const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uMvp;
uniform mat3 uNormalMatrix;
out vec3 vNormal;
void main() {
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uMvp * vec4(aPosition, 1.0);
}
)";

inline const char* kLitFragment = R"(#version 330 core
in vec3 vNormal;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uUnlit;
out vec4 fragColor;
void main() {
    if (uUnlit == 1) { fragColor = uColor; return; }
    vec3 n = normalize(vNormal);
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = uColor.rgb * (uAmbient + uLightColor * diffuse) + uEmission;
    fragColor = vec4(min(lit, vec3(1.0)), uColor.a);
}
)";

// Lines and UI: vertex colour, times a texture (white for untextured shapes).
inline const char* kFlatVertex = R"(#version 330 core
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

inline const char* kFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace engine::gl_shaders
