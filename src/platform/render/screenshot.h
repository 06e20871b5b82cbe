#pragma once
// Screenshots of the last drawn frame (the back buffer, before it is shown).
#include <string>

#include "platform/render/render_backend.h"

namespace engine {

bool CaptureScreen(FrameCapture& out);           // the last drawn frame, rows bottom-up; false (one error line) when nothing was drawn
bool WriteScreenshot(const std::string& path);   // that frame as a PNG file; false (one error line) on failure

}  // namespace engine
