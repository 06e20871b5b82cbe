#pragma once
// The beltdrop command line.
#include <optional>
#include <string>

struct AppOptions {
    bool headless = false;
    bool autoplay = false;
    bool checkContent = false;
    std::optional<int> levels;       // end the run after this many level ends
    std::optional<long long> frames; // end the run after this many frames
    unsigned seed = 1;
    float dt = 1.0f / 60.0f;         // headless frame step
    float dtJitter = 0.0f;           // headless frame steps spread at random by up to this fraction of dt
    std::string dataDir;
    std::string contentDir;
    std::string scene;               // first scene instead of the project's (content/scenes/<scene>.json)
    std::string script;              // scripted input file
    std::string screenshot;          // PNG written after the run's frames
    int windowWidth = 540, windowHeight = 960;
    std::optional<bool> glEs;        // --gl es / desktop; unset: the platform's default
    std::optional<float> pauseAt;    // pause (then resume) once at this game time
    long long awaySeconds = 0;       // the device clock moves on this much while paused at pauseAt
    bool quiet = false;
    std::string trace;               // every body's state per physics step is written here
    bool debugLines = false;         // development lines (steering rays...) drawn over the view
    bool shadows = true;             // the light's shadows in the window
    int msaa = 4;
    std::optional<int> level;        // start at this level (1-based) of the game manager's list
    bool fixedStep = false;          // window runs step the game by dt, not by the real frame time                    // multisampling samples of the 3D view in the window (0 off)
};

// The frame steps the game is made for: 250 down to 10 frames per second (longer frames slow it down).
constexpr float kMinFrameStep = 0.004f;
constexpr float kMaxFrameStep = 0.1f;

// The content folder: --content, else BELTDROP_CONTENT_DIR, else the game's own.
std::string ResolveContentDir(const AppOptions& options);

// Parses argv. Returns the exit code to stop with (0 after --help, 2 on a bad option), or nothing to go on.
std::optional<int> ParseAppOptions(int argc, char** argv, AppOptions& out);
