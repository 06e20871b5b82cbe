/*
 * Registers the button's type and forwards the level number from its click to the GameManager,
 * doing nothing without one.
 */
#include "game/screens/level_result_panel.h"

#include <algorithm>

#include "game/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/runtime/log.h"
#include "platform/ui/text.h"

// Fields bound by name here let the template set the texts, references and timings before the
// panel uses them.
ENGINE_REGISTER_TYPE(LevelResultPanel, "LevelResultPanel");

void LevelResultPanel::Reflect(engine::TypeBuilder<LevelResultPanel>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_title", &LevelResultPanel::m_title)
        .Field("m_detail", &LevelResultPanel::m_detail)
        .Field("m_starRow", &LevelResultPanel::m_starRow)
        .Field("m_stars", &LevelResultPanel::m_stars)
        .Field("m_passedTitle", &LevelResultPanel::m_passedTitle)
        .Field("m_passedDetail", &LevelResultPanel::m_passedDetail)
        .Field("m_failedTitle", &LevelResultPanel::m_failedTitle)
        .Field("m_failedDetail", &LevelResultPanel::m_failedDetail)
        .Field("m_starDelay", &LevelResultPanel::m_starDelay, engine::FieldRange::Duration())
        .Field("m_starInterval", &LevelResultPanel::m_starInterval, engine::FieldRange::Duration());
}

// Scans the format once from left to right, so inserted numbers are not searched for placeholders
// again. "{score}/{items}" with score 7 and 12 items gives "7/12".
std::string LevelResultPanel::Fill(const std::string& format, int score, int minScore, int items, int stars, int level) {
    const struct {
        const char* name;
        int value;
    } values[] = {{"{score}", score}, {"{min}", minScore}, {"{items}", items}, {"{stars}", stars}, {"{level}", level}};
    std::string out;
    for (size_t i = 0; i < format.size();) {
        bool replaced = false;
        for (const auto& v : values) {
            // Near the end of the text compare sees fewer characters than the name has, so a
            // cut-off placeholder does not match.
            if (format.compare(i, std::char_traits<char>::length(v.name), v.name) == 0) {
                out += std::to_string(v.value);
                i += std::char_traits<char>::length(v.name);
                replaced = true;
                break;
            }
        }
        // Text that matches no placeholder is copied one character at a time, so an unknown name
        // such as "{foo}" stays visible as written.
        if (!replaced) out += format[i++];
    }
    return out;
}

void LevelResultPanel::Start() {
    GameManager* manager = GameManager::Instance();
    LevelSettingsSO* settings = manager ? manager->GetLevelSettings() : nullptr;
    // Without a level the panel logs and leaves its texts and stars as the template has them.
    if (!settings) {
        engine::Log::Error("LevelResultPanel on \"{}\": no level is loaded", gameObject()->name());
        return;
    }
    const int score = manager->score();
    m_passed = !manager->CheckIfLevelFailed();
    // A failed level counts zero stars whatever its score, which also keeps LightStars from
    // running.
    m_starsEarned = m_passed ? settings->StarsForScore(score) : 0;
    // The counter starts from zero for display purposes: counter 0 is shown as level 1.
    const int level = manager->levelCounter() + 1;
    auto fill = [&](const std::string& f) { return Fill(f, score, settings->minScore, settings->numItemsToSpawn, m_starsEarned, level); };
    if (engine::Text* title = m_title.get()) title->setText(fill(m_passed ? m_passedTitle : m_failedTitle));
    if (engine::Text* detail = m_detail.get()) detail->setText(fill(m_passed ? m_passedDetail : m_failedDetail));
    if (engine::SceneObject* row = m_starRow.get()) row->SetActive(m_passed);
    // Shows one star per limit, earned or not: with 2 limits and 3 animators the third is hidden.
    // This comes before LightStars starts, so the stars it plays are already switched on.
    for (size_t i = 0; i < m_stars.size(); ++i)
        if (engine::Animator* star = m_stars[i].get()) star->gameObject()->SetActive(i < settings->starLimits.size());
    if (m_passed && m_starsEarned > 0) StartCoroutine(LightStars());
}

engine::Routine LevelResultPanel::LightStars() {
    co_await engine::WaitForSeconds(m_starDelay);
    // The earned count may exceed the animators in the template; 3 earned with 2 animators lights
    // 2 and keeps the index in range.
    const int count = std::min<int>(m_starsEarned, static_cast<int>(m_stars.size()));
    for (int i = 0; i < count; ++i) {
        if (engine::Animator* star = m_stars[i].get()) star->Play("StarEarned");
        // No wait follows the last star. With the default times three stars light at about 0.3,
        // 0.55 and 0.8 seconds.
        if (i + 1 < count) co_await engine::WaitForSeconds(m_starInterval);
    }
}
