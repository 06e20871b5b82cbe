#pragma once
// Core UI: the information pop-up and the core canvas, through the scene's core UI interface.
#include <functional>
#include <string_view>

namespace engine {
class Canvas;
class SceneObject;
}  // namespace engine

namespace TBCore::UI {

// What the scene supplies to the core UI (the CoreUIInterface component).
class ICoreUIDelegate {
public:
    virtual ~ICoreUIDelegate() = default;
    virtual engine::SceneObject* GetInfoPopUp() = 0;             // template
    virtual engine::SceneObject* GetForceConnectionPopUp() = 0;  // template
    virtual engine::Canvas* GetCanvas() = 0;
};

class CoreUI {
public:
    using IDelegate = ICoreUIDelegate;
    void Initialise(IDelegate* del) { m_delegate = del; }
    void ShowInfoPopUp(std::function<void()> closedCallback, std::string_view overrideBodyText = "");
    engine::Canvas* GetCanvas() const;  // the delegate's canvas, or null without a delegate
    IDelegate* delegate() const { return m_delegate; }

private:
    IDelegate* m_delegate = nullptr;
};

}  // namespace TBCore::UI
