// Registrations and bodies of the kit's small scene components.
#include "gameplay_kit/utils/android_ad_icon.h"
#include "gameplay_kit/utils/execute_on_trigger.h"
#include "gameplay_kit/utils/kill_me_please.h"
#include "gameplay_kit/utils/match_box_collider.h"
#include "gameplay_kit/utils/scenario_manager.h"
#include "platform/scene/object_api.h"

ENGINE_REGISTER_TYPE(TBGameplay::ExecuteOnTrigger, "ExecuteOnTrigger");
ENGINE_REGISTER_TYPE(TBGameplay::KillMePlease, "KillMePlease");
ENGINE_REGISTER_TYPE(TBGameplay::MatchBoxCollider, "MatchBoxCollider");
ENGINE_REGISTER_TYPE(TBGameplay::ScenarioManager, "ScenarioManager");
ENGINE_REGISTER_TYPE(AndroidAdIcon, "AndroidAdIcon");

namespace TBGameplay {

void ExecuteOnTrigger::Reflect(engine::TypeBuilder<ExecuteOnTrigger>& t) {
    t.Base<TBCore::BaseBehaviour>().Field("m_events", &ExecuteOnTrigger::m_events);
}

void KillMePlease::Reflect(engine::TypeBuilder<KillMePlease>& t) { t.Base<TBCore::BaseBehaviour>().Field("m_killTime", &KillMePlease::m_killTime); }

void KillMePlease::Awake() {
    // A negative delay (a designer's slip) means at once, as zero does.
    engine::Destroy(gameObject(), m_killTime > 0.0f ? m_killTime : 0.0f);
}

}  // namespace TBGameplay
