/*
 * Answers questions about the machine from SDL, uname, the firmware's files and the environment,
 * with a fallback where a source says nothing. Language and country share one parser over the
 * locale name. The identifier is the one fact with state: it is cached together with its folder
 * and otherwise read from, or written to, a file there.
 */
#include "platform/device/detail/host_device_facts.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>

#include <fmt/format.h>

#include "platform/runtime/log.h"
#include "platform/storage/data_folder.h"

namespace engine {
namespace {

// The length check also refuses the empty string that ReadFirstLine gives for a missing file.
bool IsIdentifier(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string NewIdentifier() {
    std::random_device device;
    std::string id;
    // Four 32-bit draws, each padded to 8 hex digits, give the 32 characters IsIdentifier asks
    // for.
    for (int i = 0; i < 4; ++i) id += fmt::format("{:08x}", static_cast<unsigned>(device()));
    return id;
}

// "en_US.UTF-8" → language "en", country "US". "C" and "POSIX" say nothing.
std::string LocaleName() {
    // The first variable with a usable value wins, so LC_ALL=C is passed over in favour of
    // LANG=de_DE. The prefix test also skips forms such as C.UTF-8.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v && std::string(v) != "C" && std::string(v) != "POSIX" && std::string(v).rfind("C.", 0) != 0) return v;
    }
    return "";
}

std::string LocalePart(bool country) {
    std::string name = LocaleName();
    name = name.substr(0, name.find_first_of(".@"));
    size_t underscore = name.find('_');
    std::string part = country ? (underscore == std::string::npos ? "" : name.substr(underscore + 1)) : name.substr(0, underscore);
    bool ok = part.size() >= 2 && part.size() <= 3;
    for (char c : part) ok = ok && std::isalpha(static_cast<unsigned char>(c));
    // A part must be two or three letters: "de" alone has no country and gives "US", and so does
    // "es_419", whose country part is digits. An empty locale name gives "en" and "US".
    if (!ok) return country ? "US" : "en";
    for (char& c : part) c = static_cast<char>(country ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
    return part;
}

std::string ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    if (in) std::getline(in, line);
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    return line;
}

}  // namespace

int HostDeviceFacts::systemMemorySize() { return SDL_GetSystemRAM(); }

std::string HostDeviceFacts::deviceModel() {
    utsname u{};
    std::string machine = uname(&u) == 0 ? u.machine : "unknown";
    std::string product = ReadFirstLine("/sys/devices/virtual/dmi/id/product_name");
    return fmt::format("{} ({})", product.empty() ? "PC" : product, machine);
}

std::string HostDeviceFacts::operatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return "Linux";
    return fmt::format("{} {}", u.sysname, u.release);
}

std::string HostDeviceFacts::deviceUniqueIdentifier() {
    const std::string& folder = DataFolder::Path();
    // The folder is compared too, so a changed data folder leads to its own identifier. The empty
    // check keeps the initial state from counting as a cached one.
    if (folder == m_idFolder && !m_id.empty()) return m_id;
    std::string file = folder + "/device_id";
    std::string id = ReadFirstLine(file);
    if (!IsIdentifier(id)) {
        id = NewIdentifier();
        std::ofstream out(file, std::ios::trunc);
        out << id << "\n";
        if (!out) Log::Warning("SystemInfo: cannot keep the device identifier in {}; it lasts until the program ends", file);
    }
    m_idFolder = folder;
    m_id = id;
    return id;
}

std::string HostDeviceFacts::languageCode() { return LocalePart(false); }
std::string HostDeviceFacts::countryCode() { return LocalePart(true); }

}  // namespace engine
