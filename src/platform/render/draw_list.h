#pragma once
// DrawList: everything one frame draws, gathered from the scene (DrawListBuilder) and handed to a
// RenderBackend. Plain data in logical screen pixels and world space, no graphics-library types.
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/camera.h"
#include "platform/render/primitive_mesh.h"
#include "platform/render/sprite_library.h"
#include "platform/runtime/rect.h"

namespace engine {

struct DrawList {
    struct View {                // one camera, in increasing depth
        Rect pixelRect;          // logical screen pixels
        glm::mat4 view{1.0f}, projection{1.0f};
        glm::vec3 position{0.0f};
        glm::vec4 background{0, 0, 0, 1};
        glm::vec4 skyTop{0, 0, 0, 1};  // Skybox clear: background at the bottom, this at the top
        CameraClearFlags clear = CameraClearFlags::Skybox;
        int cullingMask = -1;
    };
    struct Mesh {
        PrimitiveType type = PrimitiveType::Cube;
        glm::mat4 model{1.0f};
        glm::vec4 color{1.0f};
        glm::vec3 emission{0.0f};
        bool unlit = false;
        bool castShadows = true;
        int layer = 0;
    };
    struct Line {                // world-space points with a width and colour at each
        std::vector<glm::vec3> points;
        std::vector<float> widths;
        std::vector<glm::vec4> colors;
        bool loop = false;
        int layer = 0;
    };
    struct Shape {               // UI triangles (3 corners each), logical screen pixels
        std::vector<glm::vec2> triangles;
        glm::vec4 color{1.0f};   // the tint of a sprite, else the colour
        const Sprite* sprite = nullptr;  // null: solid colour
        std::vector<glm::vec2> uvs;      // with a sprite: per corner, 0..1 across it from its bottom-left
    };
    struct Particle {            // a camera-facing square, blended over the scene
        glm::vec3 position{0.0f};
        glm::vec4 color{1.0f};
        float size = 0.1f;       // side, metres
        float rotation = 0.0f;   // degrees about the view axis
        int layer = 0;
    };
    enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    struct Text {                // a label laid out inside rect
        std::string text;
        Rect rect;               // logical screen pixels
        float fontSize = 14;     // logical screen pixels
        float minSize = 1, maxSize = 0;  // best fit between these when maxSize > 0
        glm::vec4 color{0, 0, 0, 1};
        TextAlign align = TextAlign::UpperLeft;
        bool wrap = true;        // wrap lines at the rect's width
        bool richText = false;   // text holds markup tags (<b>, <i>, <color=...>, <size=...>)
        bool bold = false, italic = false;  // the label's own font style
        float unitScale = 1;     // logical pixels per unit of a <size=N> tag
    };
    struct UiItem {              // canvases draw in this order, later on top
        bool isText = false;
        Shape shape;
        Text text;
    };

    glm::vec2 screen{1080, 1920};  // logical screen size
    std::vector<View> views;
    std::vector<Mesh> meshes;      // opaque first, then blended (alpha < 1) ones
    std::vector<Line> lines;
    std::vector<Particle> particles;
    bool hasLight = false;
    glm::vec3 lightDirection{0, 0, 1};  // the way the light travels (world)
    glm::vec3 lightColor{1.0f};         // colour times intensity
    glm::vec3 ambient{0.4f};
    int shadows = 0;                    // the light's shadows: 0 none (or switched off), 1 hard, 2 soft
    float shadowStrength = 1.0f;
    float shadowDistance = 20.0f;       // metres of the view that get shadows
    int shadowResolution = 1024;        // depth map texels
    int antiAliasing = 0;               // multisampling samples of the 3D views (0 off)
    std::vector<UiItem> ui;

    void Clear();
};

}  // namespace engine
