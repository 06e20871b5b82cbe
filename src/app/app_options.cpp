/*
 * Turns the command line into an AppOptions. Each option is registered with CLI11 together with
 * its own checks, and parsing writes plain options straight into the caller's struct. Options
 * whose absence matters, or whose text needs translating, go through locals first. After parsing
 * come the rules one option's check cannot express, and then the locals are copied over. Bad input
 * ends in one line on stderr and exit code 2.
 */
#include "app/app_options.h"

#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/scene_choice.h"

namespace {

// Succeeds only when both numbers use up all the text on their side of the first 'x'. For "540p
// x960"-style junk such as "540px960", the left part is "540p", stoi stops at 3 and the 'x' is at
// 4, so it is refused. w and h may already be overwritten when this returns false.
bool ParseWindow(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        // stoi throws on text without a number and on overflow; both count as a malformed size.
        size_t a = 0, b = 0;
        w = std::stoi(text.substr(0, x), &a);
        h = std::stoi(text.substr(x + 1), &b);
        return a == x && b == text.size() - x - 1 && w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
    } catch (...) {
        return false;
    }
}

// A range check lets "nan" through (every comparison with it is false): non-finite numbers are refused first.
CLI::Validator FiniteNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            char* end = nullptr;
            double value = std::strtod(text.c_str(), &end);
            // Text that does not start with a number passes here and is left to the checks and
            // conversion that follow. An overflowing "1e999" becomes infinity and is refused like
            // "inf".
            if (end != text.c_str() && !std::isfinite(value)) return "Value " + text + " is not a finite number";
            return "";
        },
        "FINITE");
}

// Integer options: "1e3" or "2.5" is not a number out of range but not a whole number at all, and
// the range check would say the former.
CLI::Validator WholeNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
            // Catches empty text and a lone sign: for "-", i is 1 and so is the size. Length is
            // not limited here, so magnitude is left to the range check.
            if (i == text.size()) return "Value " + text + " is not a whole number";
            for (; i < text.size(); ++i)
                if (text[i] < '0' || text[i] > '9') return "Value " + text + " is not a whole number";
            return "";
        },
        "WHOLE");
}

std::string SceneList(const std::string& contentDir) {
    std::string text = "Scenes --scene can start (" + contentDir + "):";
    std::vector<std::string> scenes = StartableScenes(contentDir);
    // An empty folder gives "...: none", so the line never ends in a bare colon.
    if (scenes.empty()) text += " none";
    for (const std::string& s : scenes) text += " " + s;
    return text + "\n";
}

}  // namespace

std::string ResolveContentDir(const AppOptions& options) {
    if (!options.contentDir.empty()) return options.contentDir;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("BELTDROP_CONTENT_DIR"); env && *env) return env;
    return BELTDROP_DEFAULT_CONTENT_DIR;
}

// Parsing fills out as it goes, so after an exit code it may be partly changed.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out) {
    CLI::App app{"Belt Drop: hold the screen to run the belt and drop the toys into the box.", "beltdrop"};
    std::string window;
    int levels = 0;
    int frames = 0;
    float pauseAt = 0;
    app.add_flag("--headless", out.headless, "Run without a window, sound device or real input");
    app.add_flag("--autoplay", out.autoplay, "Let the built-in player play");
    app.add_flag("--check-content", out.checkContent, "Load every content file, print each problem, exit 1 when there is any");
    auto* levelsOpt = app.add_option("--levels", levels, "End the run after N level ends (pass or fail)")->check(WholeNumber())->check(CLI::Range(1, 2000000000));
    // The upper bound stays below the largest 32-bit int, 2147483647, so the local holds any
    // accepted count.
    auto* framesOpt = app.add_option("--frames", frames, "End the run after N frames")->check(WholeNumber())->check(CLI::Range(1, 2000000000));
    // The bounds are doubles because 4294967295, the largest 32-bit unsigned value, does not fit
    // an int.
    app.add_option("--seed", out.seed, "Random seed (default 1)")->check(WholeNumber())->check(CLI::Range(0.0, 4294967295.0));
    const CLI::Validator frameStep(
        [](std::string& text) -> std::string {
            float v = 0.0f;
            // Compared as float, the type of the limits, so "0.1" becomes exactly kMaxFrameStep
            // and is accepted. The negated form also refuses NaN.
            if (!CLI::detail::lexical_cast(text, v) || !(v >= kMinFrameStep && v <= kMaxFrameStep))
                return "the frame step must be between 0.004 and 0.1 seconds (250 to 10 frames per second), got " + text;
            return "";
        },
        "0.004 to 0.1");
    app.add_option("--dt", out.dt, "Headless frame step in seconds, 0.004 to 0.1 (default 1/60)")->check(FiniteNumber())->check(frameStep);
    app.add_option("--dt-jitter", out.dtJitter, "Spread each headless frame step at random (seeded) by up to this fraction of --dt, 0 to 0.5")
        ->check(FiniteNumber())
        ->check(CLI::Range(0.0f, 0.5f));
    app.add_option("--data-dir", out.dataDir, "Folder for stored settings and logs");
    app.add_option("--content", out.contentDir, "Content folder (default: the game's own)");
    auto* sceneOpt = app.add_option("--scene", out.scene, "Start this scene of the content folder instead of the project's first scene (listed below)");
    app.add_option("--script", out.script, "Scripted input (JSON file of timed presses, releases and keys)")->check(CLI::ExistingFile);
    app.add_option("--screenshot", out.screenshot, "Write a PNG of the last frame to FILE (window runs)");
    app.add_option("--window", window, "Window size WxH (default 540x960)");
    std::string gl;
    app.add_option("--gl", gl, "OpenGL flavour of the window: desktop (3.3 core, the default here) or es (ES 3.0, the phones' one)")
        ->check(CLI::IsMember({"desktop", "es"}));
    auto* pauseOpt = app.add_option("--pause-at", pauseAt, "Pause the application at this game time and resume one frame later")->check(FiniteNumber())->check(CLI::Range(0.0f, 1.0e6f));
    auto* awayOpt = app.add_option("--away", out.awaySeconds, "With --pause-at: the device clock moves on S seconds while paused (negative: back)")
                        ->check(WholeNumber())
                        ->check(CLI::Range(-1000000000LL, 1000000000LL));
    app.add_flag("--quiet", out.quiet, "Print only level results and errors");
    app.add_option("--trace", out.trace, "Write every body's position, rotation and velocity after each physics step to FILE");
    app.add_flag("--debug-lines", out.debugLines, "Draw the development lines of components (steering rays) over the view");
    int level = 0;
    auto* levelOpt = app.add_option("--level", level, "Start at level N (1-based) instead of the first")->check(WholeNumber())->check(CLI::Range(1, 1000));
    app.add_flag("--fixed-step", out.fixedStep, "Window runs step the game by --dt rather than by the real frame time (repeatable screenshots)");
    std::string shadows = "on";
    app.add_option("--shadows", shadows, "Shadows in the window: on (default) or off")->check(CLI::IsMember({"on", "off"}));
    app.add_option("--msaa", out.msaa, "Multisampling of the 3D view in the window: 0 (off), 2, 4 (default) or 8 samples")
        ->check(CLI::IsMember({0, 2, 4, 8}));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s%s", app.help().c_str(), SceneList(ResolveContentDir(out)).c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        // CLI11 messages can span lines; this keeps the error on one.
        for (char& c : what)
            if (c == '\n') c = ' ';
        std::fprintf(stderr, "beltdrop: %s (see --help)\n", what.c_str());
        return 2;
    }
    // Empty text leaves the default size in place.
    if (!window.empty() && !ParseWindow(window, out.windowWidth, out.windowHeight)) {
        std::fprintf(stderr, "beltdrop: --window: expected WxH such as 540x960 (64 to 8192 each), got \"%s\"\n", window.c_str());
        return 2;
    }
    // An empty name would otherwise look the same as no --scene at all.
    if (*sceneOpt && out.scene.empty()) {
        std::fprintf(stderr, "beltdrop: --scene: expected the name of a scene (see --help)\n");
        return 2;
    }
    if (*awayOpt && !*pauseOpt) {
        std::fprintf(stderr, "beltdrop: --away needs --pause-at (the pause it happens in)\n");
        return 2;
    }
    // Left unset without --gl, so the platform's default still applies.
    if (!gl.empty()) out.glEs = gl == "es";
    out.shadows = shadows == "on";
    // Copied only when given, so that a local's initial 0 is not taken for a choice: "--pause-at
    // 0" pauses at time 0, while no option leaves pauseAt empty.
    if (*levelOpt) out.level = level;
    if (*levelsOpt) out.levels = levels;
    if (*framesOpt) out.frames = frames;
    if (*pauseOpt) out.pauseAt = pauseAt;
    return std::nullopt;
}
