#pragma once
// LevelResultPanel: the result of the level that just ended, on the level-complete and transition
// screens. At its start it reads the game manager once (pass or fail, score, minimum, items) and
// writes its title and detail texts; a pass shows the stars earned, lit one after another with
// their "StarEarned" state. Texts may hold {score}, {min}, {items}, {stars} and {level}.
//   { "type": "LevelResultPanel", "m_title": "#title", "m_detail": "#detail", "m_starRow": "#stars",
//     "m_stars": ["#s0", "#s1", "#s2"], "m_failedTitle": "Try again", "m_failedDetail": "{score} of {min} needed" }
#include <string>
#include <vector>

#include "core/base_behaviour.h"
#include "platform/runtime/routine.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace engine {
class Animator;
class Text;
}

class LevelResultPanel : public TBCore::BaseBehaviour {
public:
    void Start() override;

    bool showsPass() const { return m_passed; }
    int starsShown() const { return m_starsEarned; }

    static std::string Fill(const std::string& format, int score, int minScore, int items, int stars, int level);  // placeholders replaced

    static void Reflect(engine::TypeBuilder<LevelResultPanel>& t);

private:
    engine::Routine LightStars();

    engine::Ref<engine::Text> m_title;
    engine::Ref<engine::Text> m_detail;
    engine::Ref<engine::SceneObject> m_starRow;          // shown on a pass only
    std::vector<engine::Ref<engine::Animator>> m_stars;  // one per star limit; extra ones hidden
    std::string m_passedTitle = "Level {level} complete!";
    std::string m_passedDetail = "{score}/{items}";
    std::string m_failedTitle = "Try again";
    std::string m_failedDetail = "{score} of {min} needed";
    float m_starDelay = 0.3f;                            // seconds before the first star lights
    float m_starInterval = 0.25f;                        // seconds between stars

    bool m_passed = false;
    int m_starsEarned = 0;
};
