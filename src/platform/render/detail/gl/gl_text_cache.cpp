/*
 * Turns text requests into GL textures and keeps them in a map keyed by a string of the request's
 * fields. Get stamps an entry with the current frame number on a hit, and renders and uploads on a
 * miss; EndFrame advances that number and drops stale entries. FitSize only measures, and keeps
 * its answers in a map of its own. The GL context must be current for Get, EndFrame and the
 * destructor.
 */
#include "platform/render/detail/gl/gl_text_cache.h"

#include <algorithm>

#include <fmt/format.h>

namespace engine {
namespace {

constexpr long long kKeepFrames = 300;  // a texture unused this long is dropped
constexpr size_t kMaxFits = 4096;

// The text goes last, so a slash inside it cannot be taken for a field separator.
std::string Key(const TextRequest& r) {
    return fmt::format("{}/{}/{}/{}{}{}/{}/{},{},{},{}/{}", r.pixelSize, r.wrapWidth, r.align, r.rich ? 'r' : '-', r.bold ? 'b' : '-',
                       r.italic ? 'i' : '-', r.tagScale, r.color.r, r.color.g, r.color.b, r.color.a, r.text);
}

}  // namespace

GlTextCache::GlTextCache() = default;

GlTextCache::~GlTextCache() {
    for (auto& [key, image] : m_images) glDeleteTextures(1, &image.texture);
}

// Binary search, which relies on text growing with its size. Size tags scale along: tagScale 2 at
// pixelSize 20 is 0.1 per pixel, so a probe at 30 uses 3.
int GlTextCache::FitSize(const TextRequest& request, int minSize, int maxSize, int width, int height) {
    if (!ready() || request.text.empty() || maxSize <= minSize) return std::max(minSize, 1);
    std::string key = fmt::format("{}-{}:{}x{}|{}", minSize, maxSize, width, height, Key(request));
    if (auto it = m_fits.find(key); it != m_fits.end()) return it->second;
    const float tagPerPixel = request.tagScale / static_cast<float>(std::max(request.pixelSize, 1));
    int lo = std::max(minSize, 1), hi = maxSize, best = lo;
    TextRequest probe = request;
    while (lo <= hi) {
        int mid = (lo + hi) / 2, w = 0, h = 0;
        probe.pixelSize = mid;
        probe.tagScale = tagPerPixel * static_cast<float>(mid);
        if (m_raster.Measure(probe, w, h) && w <= width && h <= height) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    // Fits carry no last-use stamp, so the whole map goes at once and sizes are measured again on
    // demand.
    if (m_fits.size() > kMaxFits) m_fits.clear();
    m_fits.emplace(key, best);
    return best;
}

// The pointer leads into the map: later inserts leave it valid, but EndFrame may erase its entry.
// A failed render is not remembered, so the next call tries again.
const GlTextImage* GlTextCache::Get(const TextRequest& request) {
    if (!ready() || request.text.empty() || request.pixelSize <= 0) return nullptr;
    std::string key = Key(request);
    if (auto it = m_images.find(key); it != m_images.end()) {
        it->second.lastUsed = m_frame;
        return &it->second;
    }
    TextImage pixels;
    if (!m_raster.Render(request, pixels)) return nullptr;
    GlTextImage image;
    image.width = pixels.width;
    image.height = pixels.height;
    image.lastUsed = m_frame;
    glGenTextures(1, &image.texture);
    glBindTexture(GL_TEXTURE_2D, image.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL's default minifying filter expects mipmaps, and only level 0 is uploaded.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &m_images.emplace(key, image).first->second;
}

void GlTextCache::EndFrame() {
    ++m_frame;
    // Sweeping every 60th frame means a texture goes after 301 to 360 unused frames.
    if (m_frame % 60 != 0) return;
    for (auto it = m_images.begin(); it != m_images.end();) {
        if (m_frame - it->second.lastUsed > kKeepFrames) {
            glDeleteTextures(1, &it->second.texture);
            it = m_images.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
