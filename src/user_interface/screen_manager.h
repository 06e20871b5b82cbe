#pragma once
// ScreenManager: the stack of full-screen views. The top view is shown, views below wait
// deactivated, views taken off the stack are destroyed (at the end of the frame, so a view may
// replace itself from its own button or animation event). Views are copies of templates from the
// resource folder, made under the root canvas with the template's local layout.
//   ScreenManager::Instance()->SetRootCanvas(canvas);
//   ScreenManager::Instance()->PushScreen("Prefabs/Screens/StartScreen");
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/singleton/mono_singleton.h"
#include "platform/scene/ref.h"
#include "user_interface/screen.h"

namespace engine {
class Canvas;
class CanvasScaler;
}

namespace TBUserInterface {

class ScreenManager : public TBCore::Utils::MonoSingleton<ScreenManager> {
public:
    void SetRootCanvas(engine::Canvas* canvas);              // keeps it and its object's CanvasScaler
    engine::Canvas* GetCanvas() const;
    glm::vec2 GetCanvasRefResolution() const;                // the scaler's reference resolution; (0, 0) without one
    glm::vec2 GetCanvasResolution() const;                   // size of the root canvas's rectangle
    const std::vector<engine::Ref<Screen>>& GetScreenStack() const { return m_screenStack; }  // bottom first
    int GetScreenStackCount() const { return static_cast<int>(m_screenStack.size()); }
    Screen* GetCurrentScreen() const;                        // the top view, or null
    Screen* GetScreenModel(const std::string& screenDir) const;  // the template's Screen, or null (one error line)

    Screen* PushScreen(const std::string& screenDir, bool pushBehind = false);   // new view on top
    Screen* PushScreen(Screen* screen, bool pushBehind = false);                 // behind: at the old top's sibling index
    Screen* ReplaceScreen(const std::string& screenDir, bool pushBehind = false);  // new view instead of the top
    Screen* ReplaceScreen(Screen* screen, bool pushBehind = false);
    Screen* ReplaceAllScreens(const std::string& screenDir);                   // the new view alone on the stack
    Screen* ReplaceAllScreens(Screen* screen);
    Screen* ReplaceScreenAtStackLevel(const std::string& screenDir, int stackLevel);  // keeps stackLevel views below it
    Screen* ReplaceScreenAtStackLevel(Screen* screen, int stackLevel);
    void PopScreen();                                        // drops the top view, shows the one below

    static void Reflect(engine::TypeBuilder<ScreenManager>& t);

protected:
    void Init() override {}  // nothing: the game sets the canvas before its first view

private:
    Screen* CreateView(Screen* model) const;                 // copy under the root canvas, or null (one error line)
    Screen* PopTop();
    void DoScreenSwap(Screen* prevScreen, Screen* newScreen);

    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::CanvasScaler> m_canvasScaler;
    std::vector<engine::Ref<Screen>> m_screenStack;          // top = back
    std::vector<engine::Ref<Screen>> m_screensToDestory;
};

}  // namespace TBUserInterface
