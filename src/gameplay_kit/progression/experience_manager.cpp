/*
 * Passes XP grants to the Experience on the same object, sends the results to two static event
 * lists and, when saving is on, copies level and XP into the stored settings. Init has to find the
 * Experience first; without it a grant only logs an error. Within one grant a level-up is
 * announced before the XP change.
 */
#include "gameplay_kit/progression/experience_manager.h"

#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/stored_settings.h"

ENGINE_REGISTER_TYPE(TBGameplay::ExperienceManager, "ExperienceManager");

namespace TBGameplay {

void ExperienceManager::Reflect(engine::TypeBuilder<ExperienceManager>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_saveBetweenBoots", &ExperienceManager::m_saveBetweenBoots)
        .Method("GiveXP", &ExperienceManager::GiveXP);
}

// Built on the first call, so a listener can subscribe before a manager exists.
TBCore::Events::EventList<float>& ExperienceManager::XPChanged() {
    static TBCore::Events::EventList<float> s_event;
    return s_event;
}

TBCore::Events::EventList<int, int>& ExperienceManager::LevelUp() {
    static TBCore::Events::EventList<int, int> s_event;
    return s_event;
}

void ExperienceManager::SendXPChangedEvent(float normalizedValue) {
    if (XPChanged().HasListeners()) XPChanged().Send(normalizedValue);
}

void ExperienceManager::SendLevelUpEvent(int newValue, int reward) {
    if (LevelUp().HasListeners()) LevelUp().Send(newValue, reward);
}

void ExperienceManager::Init() {
    m_xp = gameObject()->GetComponent<Experience>();
    if (!m_xp) {
        engine::Log::Error("ExperienceManager on {}: no Experience on the same object", gameObject()->name());
        return;
    }
    // With nothing stored yet, both values fall back to 0.
    if (m_saveBetweenBoots)
        m_xp->Init(engine::StoredSettings::GetInt(CURRENT_LEVEL, 0), engine::StoredSettings::GetInt(CURRENT_XP, 0));
}

void ExperienceManager::GiveXP(int xp) {
    Experience* experience = m_xp.get();
    if (!experience) {
        engine::Log::Error("ExperienceManager on {}: no Experience to give XP to", gameObject()->name());
        return;
    }
    if (experience->GiveXP(xp)) {
        // The reward index is one below the new level: on reaching level 3, listeners get 3 and
        // GetReward(2).
        SendLevelUpEvent(experience->Level(), experience->GetReward(experience->Level() - 1));
        if (m_saveBetweenBoots) engine::StoredSettings::SetInt(CURRENT_LEVEL, experience->Level());
    }
    SendXPChangedEvent(experience->CurrentXPNormalized());
    // Written on every grant that gets this far, while the level is written only after a level-up.
    if (m_saveBetweenBoots) engine::StoredSettings::SetInt(CURRENT_XP, experience->CurrentXP());
}

}  // namespace TBGameplay
