#pragma once
// Private to the GL backend: texts laid out and drawn by TextRasterizer into textures, kept while used.
// Texts without colour tags are drawn white and the draw colour tints them, so a colour change does not re-render.
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/text_rasterizer.h"
#include "platform/render/detail/gl/gl_api.h"

namespace engine {

struct GlTextImage {
    GLuint texture = 0;
    int width = 0, height = 0;  // pixels
    long long lastUsed = 0;
};

class GlTextCache {
public:
    GlTextCache();
    ~GlTextCache();
    GlTextCache(const GlTextCache&) = delete;
    GlTextCache& operator=(const GlTextCache&) = delete;

    bool ready() const { return m_raster.ready(); }
    const GlTextImage* Get(const TextRequest& request);  // the text drawn as asked; null when nothing shows
    // The largest pixel size in [minSize, maxSize] whose text fits width x height pixels (minSize when none does).
    // Size tags shrink with it: request.tagScale is taken per pixel of request.pixelSize.
    int FitSize(const TextRequest& request, int minSize, int maxSize, int width, int height);
    void EndFrame();                   // drops textures unused for a few seconds of frames
    int size() const { return static_cast<int>(m_images.size()); }

private:
    TextRasterizer m_raster;
    long long m_frame = 0;
    std::unordered_map<std::string, GlTextImage> m_images;
    std::unordered_map<std::string, int> m_fits;
};

}  // namespace engine
