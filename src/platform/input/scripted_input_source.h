#pragma once
// ScriptedInputSource: input events at given times (seconds since the source was added).
// Built by code or loaded from a JSON script (the --script option; format in docs/ui.md):
//   { "units": "pixels", "events": [ { "t": 0.5, "press": [540, 300] }, { "t": 0.9, "release": true } ] }
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_source.h"

namespace engine {

class ScriptedInputSource : public InputSource {
public:
    static std::unique_ptr<ScriptedInputSource> FromFile(const std::string& path);  // null (error lines logged) when unusable
    static std::unique_ptr<ScriptedInputSource> FromText(std::string_view json, const std::string& origin);  // origin names it in errors

    void Press(double t, glm::vec2 position, int button = 0);
    void Move(double t, glm::vec2 position);
    void Release(double t, int button = 0);                  // where the pointer is then
    void Release(double t, glm::vec2 position, int button = 0);
    void Tap(double t, glm::vec2 position);                  // press and release at t: down that frame, up the next
    void KeyDown(double t, KeyCode key);
    void KeyUp(double t, KeyCode key);
    void setScreenUnits(bool fractions) { m_fractions = fractions; }  // positions as 0..1 of the screen size

    void Poll(double time, std::vector<InputEvent>& out) override;   // every event due by time, in time order
    bool finished() const { return m_next >= m_events.size(); }
    int remaining() const { return static_cast<int>(m_events.size() - m_next); }
    double endTime() const;                                           // time of the last event (0 when empty)

private:
    struct Timed {
        double t;
        InputEvent event;
    };
    void Add(double t, const InputEvent& e);
    std::vector<Timed> m_events;  // sorted by time, stable
    size_t m_next = 0;
    bool m_fractions = false;
};

}  // namespace engine
