#pragma once
// PopUpBase: the base of every pop-up. A pop-up is a copy of a template placed last under the core
// canvas (drawn above everything), counted while it lives; Close plays its "Outro" state (when its
// UIAnimator has one) and destroys it afterwards. A back press closes the only live pop-up.
//   PopUpInfo* info = PopUpBase::ShowPopup<PopUpInfo>("Prefabs/Popups/PopUpInfo", [] { ... });
#include <functional>
#include <string_view>
#include <typeindex>

#include "core/base_behaviour.h"
#include "core/ui/ui_animator.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace TBCore::UI {

class PopUpBase : public BaseBehaviour {
public:
    using Action = std::function<void()>;
    static constexpr const char* ANIM_INTRO = "Intro";  // opening state: the template's animator starts in it
    static constexpr const char* ANIM_OUTRO = "Outro";  // played by Close before the pop-up goes

    template <class T> static T* ShowPopup(std::string_view templatePath, Action closedCallback = nullptr);          // copy of a resource template
    template <class T> static T* ShowPopup(const engine::SceneObject* popupTemplate, Action closedCallback = nullptr);  // copy of that template
    template <class T> static T* InitialisePopup(engine::SceneObject* copy, Action closedCallback = nullptr);          // onto the core canvas, counted
    static bool IsTherePopupActive() { return s_popupsActive > 0; }
    static int NumPopupsActive() { return s_popupsActive; }

    virtual void Close();                          // ButtonNegative, then "Outro" (if any), closed callback, destruction
    void OnClosedPopUpPressed() { Close(); }       // for a close button
    virtual bool AllowHardBackButtonPress() { return true; }
    bool closing() const { return m_closing; }     // Close has run; the pop-up is on its way out
    UIAnimator* uiAnimator() const { return m_uiAnimator.get(); }

    void OnDestroy() override;                     // uncounted, PopUpShown with the new count, back press released
    static void Reflect(engine::TypeBuilder<PopUpBase>& t);

protected:
    PopUpBase() = default;
    void InitialiseBase(Action closedCallback);    // keeps the callback, counts the pop-up, listens to back presses

private:
    static engine::SceneObject* CopyTemplate(std::string_view templatePath);
    static engine::SceneObject* CopyTemplate(const engine::SceneObject* popupTemplate);
    static bool PlaceOnCoreCanvas(engine::SceneObject* copy);
    static void ReportMissingComponent(const engine::SceneObject* copy, std::type_index type);
    static void PlayCloseSound();
    void HandleBackPressed();
    void FinishClose();

    static int s_popupsActive;
    Action m_closedcallback;
    engine::Ref<UIAnimator> m_uiAnimator;
    int m_backPressedToken = 0;
    bool m_counted = false;
    bool m_closing = false;
};

// ---- templates ----

template <class T>
T* PopUpBase::ShowPopup(std::string_view templatePath, Action closedCallback) {
    return InitialisePopup<T>(CopyTemplate(templatePath), std::move(closedCallback));
}

template <class T>
T* PopUpBase::ShowPopup(const engine::SceneObject* popupTemplate, Action closedCallback) {
    return InitialisePopup<T>(CopyTemplate(popupTemplate), std::move(closedCallback));
}

template <class T>
T* PopUpBase::InitialisePopup(engine::SceneObject* copy, Action closedCallback) {
    if (!PlaceOnCoreCanvas(copy)) return nullptr;
    T* popup = copy->GetComponent<T>();
    if (!popup) {
        ReportMissingComponent(copy, typeid(T));
        return nullptr;
    }
    static_cast<PopUpBase*>(popup)->InitialiseBase(std::move(closedCallback));
    return popup;
}

}  // namespace TBCore::UI
