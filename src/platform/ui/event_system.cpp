/*
 * Turns pointer button 0 into down, up and click calls on UI components. Process handles the press
 * before the release, so both falling in one frame can still make a click. PointerDown settles the
 * selection and remembers the target in m_pressed; PointerUp takes that target back and decides
 * whether a click follows. Both fill the same m_pointer, which carries the click count and time
 * from one click to the next.
 */
#include "platform/ui/event_system.h"

#include "platform/content/type_registry.h"
#include "platform/input/input_system.h"
#include "platform/runtime/time.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/i_pointer_click_handler.h"
#include "platform/ui/i_pointer_down_handler.h"
#include "platform/ui/i_pointer_up_handler.h"
#include "platform/ui/selectable.h"
#include "platform/ui/ui_system.h"

namespace engine {

ENGINE_REGISTER_TYPE(EventSystem, "EventSystem");

void EventSystem::Reflect(TypeBuilder<EventSystem>& t) { t.Field("firstSelected", &EventSystem::m_firstSelected); }

namespace {

constexpr float kMultiClickSeconds = 0.3f;

// The nearest object from start up the parents with an active, enabled component of interface I.
template <class I>
SceneObject* FindHandler(SceneObject* start) {
    // Inactive or disabled handlers do not count, so the search can pass them and settle on a
    // parent.
    for (SceneObject* o = start; o; o = o->parentObject())
        for (const auto& c : o->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

// Calls every active, enabled handler of interface I on o; a handler may switch off or destroy the others.
template <class I, class F>
void Execute(SceneObject* o, F call) {
    if (!o) return;
    // The handlers are gathered before the first call, since a call that adds or removes
    // components would upset a loop over the live list.
    std::vector<Ref<Component>> targets;
    for (const auto& c : o->components())
        if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) targets.emplace_back(c.get());
    for (const auto& ref : targets)
        if (Component* c = ref.get(); c && c->isActiveAndEnabled()) call(dynamic_cast<I*>(c));
}

}  // namespace

EventSystem* EventSystem::current() {
    UiSystem* ui = UiSystem::Get();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::SetSelectedGameObject(SceneObject* object) { m_selected = object; }

void EventSystem::RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& out) const {
    out.clear();
    if (UiSystem* ui = UiSystem::Get()) ui->Raycast(screenPosition, out);
}

bool EventSystem::IsPointerOverGameObject() const {
    InputSystem* in = InputSystem::Get();
    if (!in) return false;
    // A local list leaves m_hits, which belongs to the press and release, untouched.
    std::vector<RaycastResult> hits;
    RaycastAll(in->state().pointerPosition(), hits);
    return !hits.empty();
}

void EventSystem::Process() {
    InputSystem* in = InputSystem::Get();
    if (!in) return;
    const InputState& s = in->state();
    if (s.buttonDown(0)) PointerDown(s.pointerPosition());
    if (s.buttonUp(0)) PointerUp(s.pointerPosition());
}

void EventSystem::PointerDown(glm::vec2 position) {
    RaycastAll(position, m_hits);
    RaycastResult top = m_hits.empty() ? RaycastResult{} : m_hits.front();
    m_pointer.button = 0;
    m_pointer.position = m_pointer.pressPosition = position;
    m_pointer.pointerCurrentRaycast = m_pointer.pointerPressRaycast = top;
    SceneObject* over = top.gameObject;

    // The selection survives only a press on the selected control itself; the control's own
    // down handler selects it anew when it is interactable.
    SceneObject* selectable = FindHandler<Selectable>(over);
    if (selectable != m_selected.get()) SetSelectedGameObject(nullptr);

    SceneObject* target = FindHandler<IPointerDownHandler>(over);
    bool hasDown = target != nullptr;
    // Without a down handler the press goes to the nearest click handler, so an object that
    // handles only clicks can still match at the release.
    if (!target) target = FindHandler<IPointerClickHandler>(over);
    // Set before the down handlers run, so pressedObject() already names the target inside them.
    m_pressed = target;
    m_pointer.pointerPress = target;
    if (hasDown) Execute<IPointerDownHandler>(target, [&](IPointerDownHandler* h) { h->OnPointerDown(m_pointer); });
}

void EventSystem::PointerUp(glm::vec2 position) {
    // The member is cleared before any handler runs; the local Ref keeps track of the object and
    // is tested again after the up handlers, which may destroy it.
    Ref<SceneObject> pressed = m_pressed;
    m_pressed = nullptr;
    RaycastAll(position, m_hits);
    RaycastResult top = m_hits.empty() ? RaycastResult{} : m_hits.front();
    m_pointer.position = position;
    m_pointer.pointerCurrentRaycast = top;
    if (!pressed) {
        m_pointer.pointerPress = nullptr;
        return;
    }
    // The nearest click handler under the release must be the very object that took the press. If
    // a child took it with a down handler and only its parent handles clicks, no click follows.
    SceneObject* clickTarget = FindHandler<IPointerClickHandler>(top.gameObject);
    bool clicked = clickTarget && clickTarget == pressed.get();
    Execute<IPointerUpHandler>(pressed.get(), [&](IPointerUpHandler* h) { h->OnPointerUp(m_pointer); });
    if (clicked && pressed) {
        float now = Time::unscaledTime();
        // Clicks on one object at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1, since the last gap of
        // 0.4 is over the limit.
        bool repeat = m_lastClicked.get() == pressed.get() && now - m_pointer.clickTime < kMultiClickSeconds;
        m_pointer.clickCount = repeat ? m_pointer.clickCount + 1 : 1;
        m_pointer.clickTime = now;
        m_lastClicked = pressed;
        Execute<IPointerClickHandler>(pressed.get(), [&](IPointerClickHandler* h) { h->OnPointerClick(m_pointer); });
    }
    m_pointer.pointerPress = nullptr;
}

void EventSystem::Start() {
    if (m_firstSelected) SetSelectedGameObject(m_firstSelected.get());
}

void EventSystem::OnEnable() {
    if (UiSystem* ui = UiSystem::Get()) ui->AddEventSystem(this);
}

void EventSystem::OnDisable() {
    // A press in progress is dropped, so its release after enabling again sends neither up nor
    // click.
    m_pressed = nullptr;
    if (UiSystem* ui = UiSystem::Get()) ui->RemoveEventSystem(this);
}

}  // namespace engine
