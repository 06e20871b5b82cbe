#include "core/ui/pop_up_base.h"

// The sound list's entries are plain fields of the audio library's data asset (header only).
#include "core/events/core_events.h"
#include "core/facade/keystone.h"
#include "core/facade/tamber.h"
#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/ui/canvas.h"

ENGINE_REGISTER_TYPE(TBCore::UI::PopUpBase, "PopUpBase");

namespace TBCore::UI {

int PopUpBase::s_popupsActive = 0;

void PopUpBase::Reflect(engine::TypeBuilder<PopUpBase>& t) {
    t.Base<BaseBehaviour>().Method("Close", &PopUpBase::Close).Method("OnClosedPopUpPressed", &PopUpBase::OnClosedPopUpPressed);
}

// ---- showing ----

engine::SceneObject* PopUpBase::CopyTemplate(std::string_view templatePath) {
    engine::SceneObject* popupTemplate = engine::Resources::Load(templatePath);  // one error line when missing
    return popupTemplate ? CopyTemplate(popupTemplate) : nullptr;
}

engine::SceneObject* PopUpBase::CopyTemplate(const engine::SceneObject* popupTemplate) {
    if (!popupTemplate) {
        engine::Log::Error("PopUpBase: no pop-up template to show");
        return nullptr;
    }
    return engine::Instantiate(popupTemplate);
}

bool PopUpBase::PlaceOnCoreCanvas(engine::SceneObject* copy) {
    if (!copy) return false;
    Keystone::CoreAccess* core = Keystone::Instance().Core();
    engine::Canvas* canvas = core->GetCanvas();
    if (!canvas) {
        engine::Log::Error("PopUpBase: no core canvas to show pop-up \"{}\" on", copy->name());
        return false;
    }
    copy->transform()->SetParent(canvas->transform(), false);  // the template's local layout
    copy->transform()->SetAsLastSibling();                      // drawn above everything else
    return true;
}

void PopUpBase::ReportMissingComponent(const engine::SceneObject* copy, std::type_index type) {
    const engine::TypeInfo* info = engine::TypeRegistry::Get().Find(type);
    engine::Log::Error("PopUpBase: pop-up \"{}\" has no {} component", copy->name(), info ? info->name : type.name());
}

void PopUpBase::InitialiseBase(Action closedCallback) {
    m_closedcallback = std::move(closedCallback);
    m_uiAnimator = GetComponent<UIAnimator>();
    if (m_counted) return;  // initialised again: only the callback changes
    m_counted = true;
    ++s_popupsActive;
    Events::UIEvents::SendPopUpShownEvent(s_popupsActive);
    m_backPressedToken = Events::CoreEvents::SystemBackPressed().Add([this] { HandleBackPressed(); });
}

// ---- closing ----

void PopUpBase::PlayCloseSound() {
    Keystone::AudioAccess* audio = Keystone::Instance().Audio();
    if (const TBAudio::AudioClipReference* sound = audio->FindSound("ButtonNegative"))
        Tamber::PlaySFX(sound);  // channel 2, force on, no looping, pitch 1
}

void PopUpBase::Close() {
    // A second close (a double tap, a back press during the Outro) would restart the Outro.
    if (m_closing) return;
    m_closing = true;
    PlayCloseSound();
    if (!m_uiAnimator) m_uiAnimator = GetComponent<UIAnimator>();
    UIAnimator* animator = m_uiAnimator.get();
    engine::Ref<PopUpBase> self(this);
    if (animator && animator->HasAnimationStateWithName(ANIM_OUTRO) &&
        animator->PlayAnimation(ANIM_OUTRO, [self] {
            if (PopUpBase* popup = self.get()) popup->FinishClose();
        }))
        return;
    // No Outro, or one that cannot play (animator off, pop-up hidden): the pop-up goes at once.
    FinishClose();
}

void PopUpBase::FinishClose() {
    engine::Ref<PopUpBase> self(this);
    if (Action callback = m_closedcallback) callback();
    if (self) engine::Destroy(gameObject());
}

void PopUpBase::HandleBackPressed() {
    if (s_popupsActive == 1 && AllowHardBackButtonPress()) Close();
}

void PopUpBase::OnDestroy() {
    if (!m_counted) return;
    m_counted = false;
    --s_popupsActive;
    Events::UIEvents::SendPopUpShownEvent(s_popupsActive);
    Events::CoreEvents::SystemBackPressed().Remove(m_backPressedToken);
}

}  // namespace TBCore::UI
