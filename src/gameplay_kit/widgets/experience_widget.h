#pragma once
// ExperienceWidget: the level (shown 1-based) and next level in texts and the XP progress in a filled
// image. The bar eases upward (at least m_stepValue each 0.03 s) and drops at once; a level-up sets
// the new level's texts and progress without animation.
//   { "type": "ExperienceWidget", "m_levelText": "#level", "m_progressImage": "#bar", "m_prefix": "Level" }
#include <string>

#include "core/base_behaviour.h"
#include "platform/scene/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace TBGameplay {

class ExperienceWidget : public TBCore::BaseBehaviour {
public:
    void Awake() override;      // subscribes to XPChanged and LevelUp, Init, starts the bar
    void OnDestroy() override;

    void Init();
    void SetValue(float newValue, bool animate);
    float ShownValue() const { return m_followValue; }
    void SetParts(engine::Text* levelText, engine::Text* nextLevelText, engine::Image* progressImage) {
        m_levelText = levelText;
        m_nextLevelText = nextLevelText;
        m_progressImage = progressImage;
    }
    void SetAffixes(std::string prefix, std::string suffix) {
        m_prefix = std::move(prefix);
        m_suffix = std::move(suffix);
    }
    static void Reflect(engine::TypeBuilder<ExperienceWidget>& t);

private:
    engine::Routine Bar();
    void ShowFill();

    engine::Ref<engine::Text> m_levelText, m_nextLevelText;
    engine::Ref<engine::Image> m_progressImage;
    std::string m_prefix, m_suffix;
    int m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    float m_stepValue = 0.02f;
    float m_value = 0;
    float m_followValue = 0;
    int m_xpToken = 0, m_levelToken = 0;
};

}  // namespace TBGameplay
