/*
 * Reads back the last drawn frame and can save it as a PNG. WriteScreenshot goes through
 * CaptureScreen, which logs its own failures, so the caller adds no second error line.
 */
#include "platform/render/screenshot.h"

#include "platform/render/render_system.h"
#include "platform/runtime/log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO_WINDOWS_UTF8
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool CaptureScreen(FrameCapture& out) {
    RenderSystem* render = RenderSystem::Get();
    // The null check must come first, since there is no render system to ask while no engine runs.
    if (!render || !render->backend().draws()) {
        Log::Error("Screenshot: nothing is drawn in a headless run");
        return false;
    }
    if (render->framesDrawn() == 0) {
        Log::Error("Screenshot: no frame has been drawn yet");
        return false;
    }
    if (!render->Capture(out)) {
        Log::Error("Screenshot: the frame could not be read back");
        return false;
    }
    return true;
}

bool WriteScreenshot(const std::string& path) {
    if (path.empty()) {
        Log::Error("Screenshot: no file name given");
        return false;
    }
    FrameCapture frame;
    if (!CaptureScreen(frame)) return false;
    // PNG rows run top-down; the capture's run bottom-up.
    const int stride = frame.width * 4;
    // Starting at the last row with a negative stride flips the image without a copy. For 2 x 3
    // pixels the stride is 8, and rows are read from offsets 16, 8 and 0.
    const unsigned char* lastRow = frame.rgba.data() + static_cast<size_t>(frame.height - 1) * stride;
    if (!stbi_write_png(path.c_str(), frame.width, frame.height, 4, lastRow, -stride)) {
        Log::Error("Screenshot: cannot write {}", path);
        return false;
    }
    return true;
}

}  // namespace engine
