/*
 * Loads PNG images by name from the content folder's media directory and caches the outcome,
 * success or failure, in one process-wide Library. Find checks the folder, then the cache, then
 * the name, and only after that reads and decodes the file and looks up its border. The pointers
 * it returns belong to the cache and stay valid until Clear, which Find itself calls when the
 * content folder changes.
 */
#include "platform/render/sprite_library.h"

#include <cctype>
#include <fstream>
#include <map>
#include <memory>

#include <nlohmann/json.hpp>

#include "platform/runtime/engine_hub.h"
#include "platform/runtime/log.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC  // private to this file: tests may link their own copy
#define STBI_ONLY_PNG
#define STBI_NO_STDIO     // files are read here, so a path never reaches the decoder
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace engine {
namespace {

struct Library {
    std::string folder;  // content folder the cache belongs to
    std::map<std::string, std::unique_ptr<Sprite>, std::less<>> sprites;  // null entry: failed once
    nlohmann::json borders;
    bool bordersRead = false;
    // Clear leaves this counter alone, so a texture cached under an id from the old folder does
    // not match an image of the new one.
    unsigned nextId = 1;
};

Library& Lib() {
    static Library library;
    return library;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// A name is a relative path of letters, digits, '_', '-', '.' and '/', without "..": it stays
// inside the media folder.
bool SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '/')) return false;
    return true;
}

void ReadBorders(Library& lib) {
    // Set before reading, so a missing or broken file is tried once, not again for each sprite.
    lib.bordersRead = true;
    std::string text;
    const std::string path = lib.folder + "/media/sprites.json";
    if (!ReadFile(path, text)) return;  // no sliced sprites
    // The false turns exceptions off: bad JSON comes back as a discarded value, replaced below by
    // an empty object in which lookups find nothing.
    lib.borders = nlohmann::json::parse(text, nullptr, false);
    if (lib.borders.is_discarded() || !lib.borders.is_object()) {
        Log::Error("{}: not a JSON object of sprite names; no sprite has borders", path);
        lib.borders = nlohmann::json::object();
    }
}

// A name without an entry gets zero borders and no message; a malformed entry logs an error and
// gets zeros too.
glm::vec4 BorderOf(Library& lib, std::string_view name, const Sprite& s) {
    if (!lib.bordersRead) ReadBorders(lib);
    auto it = lib.borders.find(std::string(name));
    if (it == lib.borders.end()) return glm::vec4(0.0f);
    const nlohmann::json* b = it->is_object() && it->contains("border") ? &(*it)["border"] : nullptr;
    bool ok = b && b->is_array() && b->size() == 4;
    glm::vec4 out(0.0f);
    for (int i = 0; ok && i < 4; ++i) {
        ok = (*b)[i].is_number() && (*b)[i].get<double>() >= 0.0;
        if (ok) out[i] = static_cast<float>((*b)[i].get<double>());
    }
    // Opposite borders may meet but not overlap: [36, 44, 36, 36] needs an image at least 36 + 36
    // = 72 wide and 44 + 36 = 80 high.
    if (ok && (out.x + out.z > static_cast<float>(s.width) || out.y + out.w > static_cast<float>(s.height))) ok = false;
    if (!ok) {
        Log::Error("media/sprites.json: \"{}\" needs \"border\": [left, bottom, right, top], each 0 or more and within the image", name);
        return glm::vec4(0.0f);
    }
    return out;
}

}  // namespace

const Sprite* SpriteLibrary::Find(std::string_view name) {
    Library& lib = Lib();
    const std::string folder = EngineHub::Current().contentDir();
    if (folder != lib.folder) {
        // Clear also empties lib.folder, so the new folder must be stored after it.
        Clear();
        lib.folder = folder;
    }
    if (auto it = lib.sprites.find(name); it != lib.sprites.end()) return it->second.get();

    std::unique_ptr<Sprite> sprite;
    std::string data;
    const std::string path = folder + "/media/" + std::string(name) + ".png";
    if (!SafeName(name)) {
        Log::Error("Sprite \"{}\": not a name inside the media folder", name);
    } else if (!ReadFile(path, data)) {
        Log::Error("Sprite \"{}\": cannot read {}", name, path);
    } else {
        int w = 0, h = 0, channels = 0;
        // The last argument asks for four channels whatever the PNG holds, which is why the copy
        // below takes w * h * 4 bytes.
        stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(data.data()), static_cast<int>(data.size()), &w, &h, &channels, 4);
        if (!pixels) {
            Log::Error("Sprite \"{}\": {} is not a readable PNG ({})", name, path, stbi_failure_reason());
        } else {
            sprite = std::make_unique<Sprite>();
            sprite->name = std::string(name);
            sprite->width = w;
            sprite->height = h;
            sprite->rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
            sprite->id = lib.nextId++;
            stbi_image_free(pixels);
            sprite->border = BorderOf(lib, name, *sprite);
        }
    }
    // Taken before the move below, which empties sprite but leaves the Sprite itself where it is.
    const Sprite* out = sprite.get();
    lib.sprites.emplace(std::string(name), std::move(sprite));
    return out;
}

void SpriteLibrary::Clear() {
    Library& lib = Lib();
    lib.sprites.clear();
    lib.borders = nlohmann::json();
    lib.bordersRead = false;
    lib.folder.clear();
}

}  // namespace engine
