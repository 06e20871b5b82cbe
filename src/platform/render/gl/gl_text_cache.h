#pragma once
// Private to the GL backend: text rendered with SDL_ttf (DejaVu Sans) into textures, kept while used.
// Glyphs are white; the draw colour tints them, so a colour change does not re-render.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/render/gl/gl_api.h"

typedef struct _TTF_Font TTF_Font;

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

    bool ready() const { return m_font != nullptr; }
    // The text at pixelSize, wrapped at wrapWidth pixels (0: only at line breaks), lines aligned 0 left / 1 centre / 2 right.
    const GlTextImage* Get(const std::string& text, int pixelSize, int wrapWidth, int align);
    // The largest size in [minSize, maxSize] whose text fits width x height pixels (minSize when none does).
    int FitSize(const std::string& text, int minSize, int maxSize, int width, int height);
    void EndFrame();                   // drops textures unused for a few seconds of frames
    int size() const { return static_cast<int>(m_images.size()); }

    static std::string FontPath();     // $BELTDROP_FONT, else DejaVu Sans from the system fonts

private:
    bool Measure(const std::string& text, int pixelSize, int wrapWidth, int& w, int& h);
    bool m_ttfStarted = false;
    TTF_Font* m_font = nullptr;
    int m_fontSize = 0;
    long long m_frame = 0;
    std::unordered_map<std::string, GlTextImage> m_images;
    std::unordered_map<std::string, int> m_fits;
};

}  // namespace engine
