/*
 * Offers content two actions that pop the manager's top view, whichever view they are called on;
 * with no manager instance they do nothing.
 */
#include "user_interface/screen.h"

#include "user_interface/screen_manager.h"

namespace TBUserInterface {

ENGINE_REGISTER_TYPE(Screen, "Screen");

void Screen::Reflect(engine::TypeBuilder<Screen>& t) {
    t.Base<TBCore::BaseBehaviour>().Method("OnBackPressed", &Screen::OnBackPressed).Method("OnBlackClicked", &Screen::OnBlackClicked);
}

void Screen::OnBackPressed() {
    if (ScreenManager* manager = ScreenManager::Instance()) manager->PopScreen();
}

void Screen::OnBlackClicked() {
    if (ScreenManager* manager = ScreenManager::Instance()) manager->PopScreen();
}

}  // namespace TBUserInterface
