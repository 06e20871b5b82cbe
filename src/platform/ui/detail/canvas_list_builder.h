#pragma once
// CanvasListBuilder: the UI part of a frame's DrawList. The UI service installs it into the
// render draw-list builder while it runs.
#include "platform/render/draw_list.h"

namespace engine {

class CanvasListBuilder {
public:
    static void Build(DrawList& out);  // every root canvas in draw order, each graphic below it in hierarchy order
};

}  // namespace engine
