#pragma once
// ExperienceManager: gives XP to the Experience on its own object and announces progress
// (XPChanged, after every grant) and level-ups (LevelUp with the new level and the completed level's
// reward). With m_saveBetweenBoots the level and XP live in the stored settings under
// "current_level" and "current_xp".
//   { "type": "ExperienceManager", "m_saveBetweenBoots": true }, { "type": "Experience", "m_xpData": "asset:..." }
#include <functional>

#include "core/events/event_list.h"
#include "core/singleton/mono_singleton.h"
#include "gameplay_kit/progression/experience.h"
#include "platform/scene/ref.h"

namespace TBGameplay {

class ExperienceManager : public TBCore::MonoSingleton<ExperienceManager> {
public:
    static constexpr const char* CURRENT_XP = "current_xp";
    static constexpr const char* CURRENT_LEVEL = "current_level";
    using FloatDelegate = std::function<void(float floatValue)>;
    using LevelUpDelegate = std::function<void(int level, int reward)>;

    static TBCore::Events::EventList<float>& XPChanged();     // static: outlive every manager
    static TBCore::Events::EventList<int, int>& LevelUp();
    static void SendXPChangedEvent(float normalizedValue);
    static void SendLevelUpEvent(int newValue, int reward);

    void GiveXP(int xp);
    int Level() const { return m_xp ? m_xp->Level() : 0; }
    int CurrentXP() const { return m_xp ? m_xp->CurrentXP() : 0; }
    float CurrentXPNormalized() const { return m_xp ? m_xp->CurrentXPNormalized() : 0.0f; }
    int MaxLevel() const { return m_xp ? m_xp->MaxLevel() : 0; }
    Experience* experience() const { return m_xp.get(); }
    void SetSaveBetweenBoots(bool save) { m_saveBetweenBoots = save; }  // before the manager wakes
    static void Reflect(engine::TypeBuilder<ExperienceManager>& t);

protected:
    void Init() override;  // finds the Experience; with m_saveBetweenBoots restores the stored level and XP

private:
    bool m_saveBetweenBoots = false;
    engine::Ref<Experience> m_xp;
};

}  // namespace TBGameplay
