#pragma once
// Development lines over the 3D view, drawn in the frame they are added in (world space).
// Off by default: while off, DrawLine and DrawRay keep nothing.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

class DebugLines {
public:
    static bool enabled();                    // false unless switched on (--debug-lines)
    static void setEnabled(bool on);
    static void DrawLine(const glm::vec3& start, const glm::vec3& end, const glm::vec4& color = {1, 1, 1, 1});
    static void DrawRay(const glm::vec3& start, const glm::vec3& direction, const glm::vec4& color = {1, 1, 1, 1});  // start to start + direction
    static int count();                       // lines added in this frame
};

}  // namespace engine
