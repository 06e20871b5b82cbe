#pragma once
// DrawListBuilder: gathers one frame's DrawList from the loaded scenes: enabled cameras (by depth),
// mesh and line renderers of active objects, the first directional light, then every canvas
// (the UI service installs the part that reads its components).
#include "platform/render/draw_list.h"

namespace engine {

class DrawListBuilder {
public:
    static void Build(DrawList& out);       // the whole frame
    static void BuildScene(DrawList& out);  // cameras, meshes, lines and light only
    static void BuildCanvases(DrawList& out);  // the UI part, by the builder the UI service installs (none: nothing)
    static void SetCanvasBuilder(void (*build)(DrawList&));  // the UI service at start and end (null: none)
};

}  // namespace engine
