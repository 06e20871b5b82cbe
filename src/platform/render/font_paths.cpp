/*
 * Works out which font files to use: four faces, in the order regular, bold, italic, bold italic,
 * and a fallback with its own bold. The styled names are derived from the regular one, and a path
 * returned here may name a file that does not exist.
 */
#include "platform/render/font_paths.h"

#include <cstdlib>

#include "platform/content/content_file.h"

namespace engine {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kNotoCjk = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kNotoCjkBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr const char* kWqyMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

bool IsFile(const std::string& path) { return !path.empty() && ContentFile::Exists(path); }

}  // namespace

FontPaths FontPaths::ForRegular(const std::string& regular) {
    FontPaths p;
    p.faces[0] = regular;
    const size_t dot = regular.rfind('.');
    const size_t slash = regular.rfind('/');
    // A dot before the last slash belongs to a folder: "/fonts.d/Sans" has no extension, so only
    // the regular face is set.
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) {
        const std::string stem = regular.substr(0, dot), ext = regular.substr(dot);
        const char* bold[] = {"-Bold"};
        const char* italic[] = {"-Oblique", "-Italic"};
        const char* boldItalic[] = {"-BoldOblique", "-BoldItalic"};
        p.faces[1] = stem + bold[0] + ext;
        // The first name that exists is kept; when neither does, the "-Italic" one remains.
        for (const char* s : italic)
            if (p.faces[2].empty() || !IsFile(p.faces[2])) p.faces[2] = stem + s + ext;
        for (const char* s : boldItalic)
            if (p.faces[3].empty() || !IsFile(p.faces[3])) p.faces[3] = stem + s + ext;
    }
    return p;
}

FontPaths FontPaths::Default() {
    const char* env = std::getenv("BELTDROP_FONT");
    FontPaths p = ForRegular(env && *env ? env : kDejaVu);
    // A path from the environment is taken unchecked and leaves fallbackBold unset; an empty
    // variable counts as not set.
    if (const char* cjk = std::getenv("BELTDROP_FONT_CJK"); cjk && *cjk) {
        p.fallback = cjk;
    } else if (IsFile(kNotoCjk)) {
        p.fallback = kNotoCjk;
        p.fallbackBold = kNotoCjkBold;
    } else {
        p.fallback = kWqyMicroHei;  // named in the warning when it is missing too
    }
    return p;
}

}  // namespace engine
