// Shipped files are read through one opener. On a phone the content is inside the application
// package, where nothing is a file: here a package held in memory stands for it, so any read that
// went around the opener (straight to the file system) would find nothing and fail.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/content/content_file.h"
#include "platform/content/resources.h"
#include "platform/render/text_rasterizer.h"
#include "platform/engine/engine.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Reads in binary mode so that sounds and fonts keep their bytes. A file that can't be opened
// gives an empty string, not an error.
std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Files under a made-up root that exists nowhere on disk, served from memory.
class MemoryPackage {
public:
    static constexpr const char* kRoot = "package-without-files";

    // Keys are the paths relative to the folder, with forward slashes on each platform:
    // scenes/Audio.json in the folder becomes package-without-files/scenes/Audio.json.
    void AddFolder(const std::string& folder) {
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file()) Add(fs::relative(entry.path(), folder).generic_string(), Slurp(entry.path().string()));
    }
    void Add(const std::string& relative, std::string bytes) { m_files[std::string(kRoot) + "/" + relative] = std::move(bytes); }
    void Install() {
        // A real folder of this name would let reads past the opener succeed, and the test would
        // prove nothing.
        ASSERT_FALSE(fs::exists(kRoot));
        // The opener keeps a pointer to this object, so the package must stay where it is until
        // its destructor takes the opener out. The returned pointer leads into the map, whose
        // entries don't move when others are added; null means there is no such file.
        ContentFile::UsePackage([this](const std::string& path) -> const std::string* {
            // Noted before the look-up, so a path that was asked for and not found is listed as
            // well.
            m_opened.push_back(path);
            auto it = m_files.find(path);
            return it == m_files.end() ? nullptr : &it->second;
        });
    }
    // Runs on an early return from a failed ASSERT too, so later tests don't call into a destroyed
    // package.
    ~MemoryPackage() { ContentFile::UsePackage({}); }

    // Compares whole strings, so the path must have been asked for in exactly the form root,
    // slash, relative path.
    bool Opened(const std::string& relative) const {
        std::string path = kRoot;  // built by appends: gcc 12 misreads the inlined operator+ at -O3
        path += '/';
        path += relative;
        for (const std::string& p : m_opened)
            if (p == path) return true;
        return false;
    }

private:
    std::map<std::string, std::string> m_files;
    std::vector<std::string> m_opened;
};

class ContentFileTest : public testsupport::EngineTest {};

TEST_F(ContentFileTest, ReadsWholeFilesAndRefusesMissingAndOversizedOnes) {
    testsupport::TempFolder folder("content");
    const std::string& dir = folder.path();
    std::string bytes(200000, '\0');  // several read blocks, zero bytes included
    // The pattern repeats every 251 bytes (i = 0 gives 0, i = 36 gives 252 % 251 = 1). That period
    // doesn't divide a power-of-two block size, so lost or swapped blocks of such a size would
    // show in the comparison.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7 % 251);
    // The unnamed stream is closed at the end of the statement, so the bytes are on disk before
    // they are read.
    std::ofstream(dir + "/blob.bin", std::ios::binary) << bytes;
    std::ofstream(dir + "/empty.json", std::ios::binary).flush();

    std::string read;
    std::string problem;
    EXPECT_TRUE(ContentFile::Exists(dir + "/blob.bin"));
    ASSERT_TRUE(ContentFile::Read(dir + "/blob.bin", read, &problem)) << problem;
    EXPECT_EQ(read, bytes);
    // An empty file is a success, and the 200000 bytes left in the string by the read before must
    // be gone.
    EXPECT_TRUE(ContentFile::Read(dir + "/empty.json", read, &problem));
    EXPECT_TRUE(read.empty());

    EXPECT_FALSE(ContentFile::Exists(dir + "/nothing.json"));
    EXPECT_FALSE(ContentFile::Read(dir + "/nothing.json", read, &problem));
    EXPECT_EQ(problem, "missing file or not readable");
    // The limit is one byte below the file's size of 200000.
    EXPECT_FALSE(ContentFile::Read(dir + "/blob.bin", read, &problem, 199999));
    EXPECT_EQ(problem, "the file is too large");
    EXPECT_TRUE(read.empty());
}

TEST_F(ContentFileTest, ProjectScenesTemplatesAssetsSoundsAndFontsComeFromAPackageWithoutFiles) {
    MemoryPackage package;
    package.AddFolder(testsupport::FixturePath("audio"));
    package.Add("resources/Crate.json", R"({ "name": "Crate", "children": [ { "name": "Lid" } ] })");
    package.Add("fonts/Main.ttf", Slurp("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    package.Install();

    // Declared outside the block, so errors from starting and stopping the engine count as well as
    // those from loading.
    LogCapture log;
    {
        StartEngine(MemoryPackage::kRoot);
        ASSERT_TRUE(SceneManager::LoadSceneNow("Audio"));
        SceneObject* music = SceneObject::Find("Music");
        ASSERT_NE(music, nullptr);
        AudioClip* clip = music->GetComponent<AudioSource>()->clip();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->samples(), 1600);  // the sound's samples were read too
        EXPECT_TRUE(Resources::Exists("Crate"));
        SceneObject* crate = Resources::Load("Crate");
        ASSERT_NE(crate, nullptr);
        EXPECT_EQ(crate->transform()->childCount(), 1);
        EXPECT_FALSE(Resources::Exists("Nothing"));
        Frames(3);
        StopEngine();
    }
    // Made after the engine has stopped: the rasterizer reaches the font through the opener alone,
    // which the package still serves.
    TextRasterizer fonts(FontPaths::ForRegular(fmt::format("{}/fonts/Main.ttf", MemoryPackage::kRoot)));
    EXPECT_TRUE(fonts.ready());
    TextRequest line;
    line.text = "Belt Drop";
    line.pixelSize = 24;
    int width = 0, height = 0;
    EXPECT_TRUE(fonts.Measure(line, width, height));  // the face opened from the package draws at a size
    EXPECT_GT(width, 0);

    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    // One file of each kind the engine reads. Being listed as opened shows that the request went
    // through the opener.
    for (const char* file : {"project.json", "scenes/Audio.json", "assets/audio/Beep.json", "media/beep.wav", "resources/Crate.json", "fonts/Main.ttf"})
        EXPECT_TRUE(package.Opened(file)) << file;
}

}  // namespace
