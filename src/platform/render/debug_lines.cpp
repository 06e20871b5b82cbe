#include "platform/render/debug_lines.h"

#include "platform/render/detail/debug_line_list.h"
#include "platform/runtime/engine_hub.h"
#include "platform/runtime/time.h"

namespace engine {
namespace {

constexpr size_t kMaxLines = 10000;  // a runaway caller cannot grow the list without bound

bool s_enabled = false;
long long s_frame = -1;
std::vector<DebugLine> s_lines;

// Lines belong to the frame that added them: a new frame starts an empty list.
std::vector<DebugLine>& Lines() {
    const long long frame = EngineHub::Exists() ? Time::frameCount() : -1;
    if (s_frame != frame) {
        s_lines.clear();
        s_frame = frame;
    }
    return s_lines;
}

}  // namespace

bool DebugLines::enabled() { return s_enabled; }

void DebugLines::setEnabled(bool on) {
    s_enabled = on;
    if (!on) s_lines.clear();
}

void DebugLines::DrawLine(const glm::vec3& start, const glm::vec3& end, const glm::vec4& color) {
    if (!s_enabled) return;
    std::vector<DebugLine>& lines = Lines();
    if (lines.size() < kMaxLines) lines.push_back({start, end, color});
}

void DebugLines::DrawRay(const glm::vec3& start, const glm::vec3& direction, const glm::vec4& color) { DrawLine(start, start + direction, color); }

int DebugLines::count() { return s_enabled ? static_cast<int>(Lines().size()) : 0; }

const std::vector<DebugLine>& CurrentDebugLines() {
    static const std::vector<DebugLine> none;
    return s_enabled ? Lines() : none;
}

}  // namespace engine
