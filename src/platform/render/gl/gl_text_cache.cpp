/*
 * Renders texts with SDL_ttf into GL textures and reuses them while they stay in use. Get looks up
 * a text by content and layout and renders it on a miss; FitSize searches for a font size by trial
 * renderings through Measure and remembers the answer. Both share one font whose current size is
 * tracked in m_fontSize. EndFrame advances the clock by which unused textures are dropped.
 */
#include "platform/render/gl/gl_text_cache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/runtime/log.h"

namespace engine {
namespace {

constexpr long long kKeepFrames = 300;  // a texture unused this long is dropped
constexpr size_t kMaxFits = 4096;

// The text goes last because it may itself contain slashes: "Hi" at size 24, wrap 200, align 1
// gives "24/200/1/Hi".
std::string Key(const std::string& text, int size, int wrap, int align) {
    return std::to_string(size) + '/' + std::to_string(wrap) + '/' + std::to_string(align) + '/' + text;
}

}  // namespace

std::string GlTextCache::FontPath() {
    if (const char* env = std::getenv("BELTDROP_FONT"); env && *env) return env;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

// On failure m_font stays null, and Get and FitSize then return early.
GlTextCache::GlTextCache() {
    if (TTF_Init() != 0) {  // counted: every successful TTF_Init pairs with one TTF_Quit
        Log::Error("Render: SDL_ttf does not start ({}); texts are not drawn", TTF_GetError());
        return;
    }
    m_ttfStarted = true;
    std::string path = FontPath();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("Render: font file {} is missing (install fonts-dejavu-core); texts are not drawn", path);
        return;
    }
    m_font = TTF_OpenFont(path.c_str(), 16);
    m_fontSize = 16;
    if (!m_font) Log::Error("Render: font {} does not open ({}); texts are not drawn", path, TTF_GetError());
}

// Needs the GL context current. The font must close before TTF_Quit shuts the library down.
GlTextCache::~GlTextCache() {
    for (auto& [key, image] : m_images) glDeleteTextures(1, &image.texture);
    if (m_font) TTF_CloseFont(m_font);
    if (m_ttfStarted) TTF_Quit();
}

// Renders the whole text just to learn its size, which is why FitSize caches results. The caller
// must have checked m_font; w and h are unchanged on failure.
bool GlTextCache::Measure(const std::string& text, int pixelSize, int wrapWidth, int& w, int& h) {
    if (pixelSize != m_fontSize) {
        TTF_SetFontSize(m_font, pixelSize);
        m_fontSize = pixelSize;
    }
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(m_font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!s) return false;
    w = s->w;
    h = s->h;
    SDL_FreeSurface(s);
    return true;
}

int GlTextCache::FitSize(const std::string& text, int minSize, int maxSize, int width, int height) {
    if (!m_font || text.empty() || maxSize <= minSize) return std::max(minSize, 1);
    std::string key = Key(text, minSize, maxSize, width) + '|' + std::to_string(height);
    if (auto it = m_fits.find(key); it != m_fits.end()) return it->second;
    // Binary search, assuming a text that fits at one size fits at smaller ones. For 10..20 with
    // 14 the largest fit, it tries 15, 12, 13, 14.
    int lo = std::max(minSize, 1), hi = maxSize, best = lo;
    while (lo <= hi) {
        int mid = (lo + hi) / 2, w = 0, h = 0;
        if (Measure(text, mid, width, w, h) && w <= width && h <= height) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    if (m_fits.size() > kMaxFits) m_fits.clear();
    m_fits.emplace(key, best);
    return best;
}

// The returned image belongs to the cache: later insertions do not move it, but EndFrame may drop
// it. A failed rendering is not remembered and is tried again next time.
const GlTextImage* GlTextCache::Get(const std::string& text, int pixelSize, int wrapWidth, int align) {
    if (!m_font || text.empty() || pixelSize <= 0) return nullptr;
    std::string key = Key(text, pixelSize, wrapWidth, align);
    if (auto it = m_images.find(key); it != m_images.end()) {
        it->second.lastUsed = m_frame;
        return &it->second;
    }
    if (pixelSize != m_fontSize) {
        TTF_SetFontSize(m_font, pixelSize);
        m_fontSize = pixelSize;
    }
    TTF_SetFontWrappedAlign(m_font, align == 1 ? TTF_WRAPPED_ALIGN_CENTER : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Surface* rendered = TTF_RenderUTF8_Blended_Wrapped(m_font, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!rendered) return nullptr;
    // SDL_ttf gives ARGB8888; ABGR8888 is R, G, B, A in memory, which GL_RGBA / GL_UNSIGNED_BYTE reads.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    GlTextImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.lastUsed = m_frame;
    glGenTextures(1, &image.texture);
    glBindTexture(GL_TEXTURE_2D, image.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Surface rows may be padded, so GL is told the real row length in pixels. It must return to 0
    // afterwards, or later uploads such as sprites would be read skewed.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return &m_images.emplace(key, image).first->second;
}

void GlTextCache::EndFrame() {
    ++m_frame;
    // Sweeping only every 60th frame means a texture goes 301 to 360 frames after its last use.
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
