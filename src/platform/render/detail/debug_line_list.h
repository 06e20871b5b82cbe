#pragma once
// Private to the renderer: the debug lines of the current frame, read by the draw-list builder.
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct DebugLine {
    glm::vec3 start, end;
    glm::vec4 color;
};

const std::vector<DebugLine>& CurrentDebugLines();  // empty when off or none were added this frame

}  // namespace engine
