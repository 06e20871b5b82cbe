#pragma once
// DrawListBuilder: gathers one frame's DrawList from the loaded scenes: enabled cameras (by depth),
// mesh and line renderers of active objects, the first directional light, then every canvas.
#include "platform/render/draw_list.h"

namespace engine {

class DrawListBuilder {
public:
    static void Build(DrawList& out);       // the whole frame
    static void BuildScene(DrawList& out);  // cameras, meshes, lines and light only
    static void BuildCanvases(DrawList& out);  // the UI part (in canvas_list_builder.cpp)
};

}  // namespace engine
