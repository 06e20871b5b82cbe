/*
 * Clears, one by one, the event lists that game, core and kit code share across the process. There
 * is no registry behind it, so a new static event keeps its handlers between tests until it gets a
 * line here. Clearing again is expected: the test listener and the engine fixture both call this
 * around the same test.
 */
#include "support/static_hubs.h"

#include "core/events/core_events.h"
#include "game/gameplay_events.h"
#include "game/touch_input/touch_area.h"
#include "gameplay_kit/economy/resources_manager.h"
#include "gameplay_kit/economy/simple_bank.h"
#include "gameplay_kit/economy/upgrade_manager.h"
#include "gameplay_kit/progression/experience_manager.h"
#include "gameplay_kit/progression/score_manager.h"
#include "gameplay_kit/ranking/ranking.h"

namespace testsupport {

void ResetStaticHubs() {
    GameplayEvents::ClearAll();  // the feedback events with them
    TBGameplay::TouchArea::Input.Clear();
    TBCore::Events::CoreEvents::ClearAll();
    TBCore::Events::UIEvents::ClearAll();
    TBGameplay::SimpleBank::MoneyValueChanged().Clear();
    TBGameplay::ResourcesManager::ResourceValueChanged().Clear();
    TBGameplay::UpgradeManager::UpgradeUpgraded().Clear();
    TBGameplay::ExperienceManager::XPChanged().Clear();
    TBGameplay::ExperienceManager::LevelUp().Clear();
    TBGameplay::ScoreManager::ScoreChanged().Clear();
    TBGameplay::ScoreManager::PlacementChanged().Clear();
    TBGameplay::Ranking::RankingChanged().Clear();
}

}  // namespace testsupport
