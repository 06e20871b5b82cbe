/*
 * Registers the button's type and passes the number given with a click unchanged to the
 * GameManager, or does nothing without one.
 */
#include "game/screens/level_loader_btn.h"

#include "game/game_manager.h"

ENGINE_REGISTER_TYPE(LevelLoaderBtn, "LevelLoaderBtn");

void LevelLoaderBtn::Reflect(engine::TypeBuilder<LevelLoaderBtn>& t) {
    t.Base<TBCore::BaseBehaviour>().Method("OnBtnDown", &LevelLoaderBtn::OnBtnDown);
}

void LevelLoaderBtn::OnBtnDown(int lvl) {
    if (GameManager* manager = GameManager::Instance()) manager->LoadLevel(lvl);
}
