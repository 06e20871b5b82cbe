/*
 * Plays back a list of timed input events. JSON text is checked entry by entry and turned into the
 * same Press, Move, Release, Tap and key calls that code can make directly, and these go through
 * Add, which places each event by its time. Poll hands out the events that are due and advances
 * m_next, the border between delivered and pending events. Positions stay in the script's units
 * until Poll scales them.
 */
#include "platform/input/scripted_input_source.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/input/screen.h"
#include "platform/runtime/log.h"

using nlohmann::json;

namespace engine {
namespace {

constexpr const char* kActions[] = {"press", "move", "release", "tap", "keyDown", "keyUp", "key"};

// Accepts exactly two numbers and writes out only on success.
bool ReadPoint(const json& v, glm::vec2& out) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return false;
    out = {v[0].get<float>(), v[1].get<float>()};
    return true;
}

// Reads one event entry into script; returns an empty text or the problem.
std::string ReadEvent(const json& e, ScriptedInputSource& script) {
    if (!e.is_object()) return "must be an object";
    // The contains test comes first because operator[] on a const json object must not be given a
    // missing key.
    if (!e.contains("t") || !e["t"].is_number() || e["t"].get<double>() < 0) return "needs a time \"t\" (seconds, not negative)";
    double t = e["t"].get<double>();
    std::string action;
    // Any key besides "t" and "button" must be an action. The loop runs on after finding one, so
    // an entry with both "press" and "release" is refused rather than half used.
    for (auto it = e.begin(); it != e.end(); ++it) {
        const std::string& k = it.key();
        if (k == "t" || k == "button") continue;
        if (std::find_if(std::begin(kActions), std::end(kActions), [&](const char* a) { return k == a; }) == std::end(kActions))
            return "unknown key \"" + k + "\"";
        if (!action.empty()) return "has two actions, \"" + action + "\" and \"" + k + "\"";
        action = k;
    }
    if (action.empty()) return "needs one of press, move, release, tap, keyDown, keyUp, key";
    int button = 0;
    if (e.contains("button")) {
        // The type is tested before the value is read as an int; the order of these conditions
        // matters.
        if (!e["button"].is_number_integer() || e["button"].get<int>() < 0 || e["button"].get<int>() > 2) return "\"button\" must be 0, 1 or 2";
        button = e["button"].get<int>();
    }
    const json& v = e[action];
    glm::vec2 p;
    if (action == "press" || action == "move" || action == "tap") {
        if (!ReadPoint(v, p)) return "\"" + action + "\" needs a position [x, y]";
        if (action == "press") script.Press(t, p, button);
        else if (action == "move") script.Move(t, p);
        else script.Tap(t, p);
    } else if (action == "release") {
        // The value false is neither true nor a position, so it ends in the error below.
        if (v.is_boolean() && v.get<bool>()) script.Release(t, button);
        else if (ReadPoint(v, p)) script.Release(t, p, button);
        else return "\"release\" needs true or a position [x, y]";
    } else {
        KeyCode key = KeyCode::None;
        if (!v.is_string() || !KeyCodeFromName(v.get<std::string>(), key)) return "\"" + action + "\" needs a key name such as \"Space\" or \"A\", found " + v.dump();
        // "key" passes both tests and adds a down and an up at the same time t. The down must be
        // added first, since events with equal times come out in the order they went in.
        if (action != "keyUp") script.KeyDown(t, key);
        if (action != "keyDown") script.KeyUp(t, key);
    }
    return {};
}

}  // namespace

std::unique_ptr<ScriptedInputSource> ScriptedInputSource::FromFile(const std::string& path) {
    // Binary mode hands the parser the file's bytes without newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Input script {}: missing file or not readable", path);
        return nullptr;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    return FromText(buffer.str(), path);
}

std::unique_ptr<ScriptedInputSource> ScriptedInputSource::FromText(std::string_view text, const std::string& origin) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        // The library's messages begin with a bracketed exception id; the text after the first "]
        // " is what a script writer needs.
        size_t pos = what.find("] ");
        Log::Error("Input script {}: malformed JSON: {}", origin, pos == std::string::npos ? what : what.substr(pos + 2));
        return nullptr;
    }
    if (!doc.is_object() || !doc.contains("events") || !doc["events"].is_array()) {
        Log::Error("Input script {}: expected an object with an \"events\" array", origin);
        return nullptr;
    }
    auto script = std::make_unique<ScriptedInputSource>();
    bool ok = true;
    // A bad key is logged and the loop continues, so one run reports the problems in the top level
    // and in the events together. The script is thrown away at the end if any were found.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        if (it.key() == "events") continue;
        if (it.key() == "units" && it.value() == "pixels") continue;
        if (it.key() == "units" && it.value() == "screen") {
            // Sets a flag and converts nothing, so it makes no difference whether events are added
            // before or after it.
            script->setScreenUnits(true);
            continue;
        }
        Log::Error("Input script {}: {}", origin,
                   it.key() == "units" ? "\"units\" must be \"pixels\" or \"screen\"" : "unknown key \"" + it.key() + "\"");
        ok = false;
    }
    const json& events = doc["events"];
    for (size_t i = 0; i < events.size(); ++i) {
        std::string problem = ReadEvent(events[i], *script);
        if (!problem.empty()) {
            // The event number in the message counts from 0.
            Log::Error("Input script {}: event {}: {}", origin, i, problem);
            ok = false;
        }
    }
    if (!ok) return nullptr;  // a half-read script would drive a different run than the one written
    return script;
}

void ScriptedInputSource::Add(double t, const InputEvent& e) {
    // Stable: events at the same time keep the order they were added in.
    auto at = std::upper_bound(m_events.begin() + static_cast<long>(m_next), m_events.end(), t,
                               [](double value, const Timed& x) { return value < x.t; });
    m_events.insert(at, Timed{t, e});
}

void ScriptedInputSource::Press(double t, glm::vec2 p, int button) { Add(t, InputEvent::Down(p, button)); }
void ScriptedInputSource::Move(double t, glm::vec2 p) { Add(t, InputEvent::Move(p)); }
void ScriptedInputSource::Release(double t, int button) { Add(t, InputEvent::Up(button)); }
void ScriptedInputSource::Release(double t, glm::vec2 p, int button) { Add(t, InputEvent::Up(p, button)); }
// The down has to be added before the up: both carry the same time, and insertion order decides
// which is delivered first.
void ScriptedInputSource::Tap(double t, glm::vec2 p) {
    Add(t, InputEvent::Down(p));
    Add(t, InputEvent::Up(p));
}
void ScriptedInputSource::KeyDown(double t, KeyCode key) { Add(t, InputEvent::Key(key, true)); }
void ScriptedInputSource::KeyUp(double t, KeyCode key) { Add(t, InputEvent::Key(key, false)); }

double ScriptedInputSource::endTime() const { return m_events.empty() ? 0.0 : m_events.back().t; }

// Appends to out without clearing it. Each event is delivered once, because m_next never moves
// back.
void ScriptedInputSource::Poll(double time, std::vector<InputEvent>& out) {
    // Ten steps of 0.1 add up to slightly less than 1.0; without the slack an event at 1.0 would
    // slip to the following frame.
    constexpr double kSlack = 1e-6;  // frame times add up with rounding
    glm::vec2 scale(1.0f);
    // The size is read at each Poll, so fractions follow a resize: [0.5, 0.25] on a 1080 x 1920
    // screen becomes (540, 480).
    if (m_fractions) scale = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    while (m_next < m_events.size() && m_events[m_next].t <= time + kSlack) {
        // A copy, so scaling does not touch the stored event.
        InputEvent e = m_events[m_next++].event;
        e.position *= scale;
        out.push_back(e);
    }
}

}  // namespace engine
