/*
 * Keeps the stack of full-screen views and copies each new view from a template under the root
 * canvas. The path overloads load a template and hand it to the pointer overloads. Those make the
 * view first, then rearrange m_screenStack, then finish in DoScreenSwap, which hides the old top
 * and destroys the views queued in m_screensToDestory. SetRootCanvas has to come before the first
 * view, because CreateView refuses to work without a canvas.
 */
#include "user_interface/screen_manager.h"

#include <algorithm>

#include "platform/content/instantiate.h"
#include "platform/content/resources.h"
#include "platform/runtime/log.h"
#include "platform/scene/object_api.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"

namespace TBUserInterface {

ENGINE_REGISTER_TYPE(ScreenManager, "ScreenManager");

void ScreenManager::Reflect(engine::TypeBuilder<ScreenManager>& t) {
    // m_canvasScaler is not a reflected field: only SetRootCanvas looks it up, from the canvas's
    // own object.
    t.Base<TBCore::BaseBehaviour>().Field("m_canvas", &ScreenManager::m_canvas).Method("PopScreen", &ScreenManager::PopScreen);
}

// A null canvas is stored too and clears the scaler, so later attempts to show a view fail in
// CreateView and leave the stack as it was.
void ScreenManager::SetRootCanvas(engine::Canvas* canvas) {
    m_canvas = canvas;
    m_canvasScaler = canvas ? canvas->GetComponent<engine::CanvasScaler>() : nullptr;
    if (!canvas) engine::Log::Error("ScreenManager: SetRootCanvas was given no canvas");
}

engine::Canvas* ScreenManager::GetCanvas() const { return m_canvas.get(); }

glm::vec2 ScreenManager::GetCanvasRefResolution() const {
    if (engine::CanvasScaler* scaler = m_canvasScaler.get()) return scaler->referenceResolution();
    engine::Log::Error("ScreenManager: the root canvas has no CanvasScaler");
    return {0.0f, 0.0f};
}

glm::vec2 ScreenManager::GetCanvasResolution() const {
    engine::Canvas* canvas = m_canvas.get();
    engine::RectTransform* rect = canvas ? canvas->rectTransform() : nullptr;
    if (!rect) {
        engine::Log::Error("ScreenManager: no root canvas rectangle");
        return {0.0f, 0.0f};
    }
    return rect->rect().size();
}

Screen* ScreenManager::GetCurrentScreen() const { return m_screenStack.empty() ? nullptr : m_screenStack.back().get(); }

// Only takes the entry off the stack. The caller must queue the view in m_screensToDestory and run
// DoScreenSwap, or it stays in the scene with nothing tracking it.
Screen* ScreenManager::PopTop() {
    if (m_screenStack.empty()) return nullptr;
    Screen* top = m_screenStack.back().get();
    m_screenStack.pop_back();
    return top;
}

// Returns the component of the loaded template itself, not of a copy. Pass it to the pointer
// overloads, which copy it, and don't show or change it directly.
Screen* ScreenManager::GetScreenModel(const std::string& screenDir) const {
    engine::SceneObject* model = engine::Resources::Load(screenDir);
    if (!model) return nullptr;  // Resources already logged why
    Screen* screen = model->GetComponent<Screen>();
    if (!screen) engine::Log::Error("ScreenManager: template \"{}\" has no Screen component", screenDir);
    return screen;
}

Screen* ScreenManager::CreateView(Screen* model) const {
    if (!model) {
        engine::Log::Error("ScreenManager: no screen template to show");
        return nullptr;
    }
    engine::Canvas* canvas = m_canvas.get();
    if (!canvas) {
        engine::Log::Error("ScreenManager: no root canvas set; call SetRootCanvas before showing \"{}\"", model->gameObject()->name());
        return nullptr;
    }
    // The result is the copy's Screen, already parented to the canvas; the stack holds these
    // copies, not templates.
    return engine::Instantiate(model, canvas->transform());  // local layout of the template kept
}

// The path forms stop quietly when the template is unusable: GetScreenModel already said why.
Screen* ScreenManager::PushScreen(const std::string& screenDir, bool pushBehind) {
    Screen* model = GetScreenModel(screenDir);
    return model ? PushScreen(model, pushBehind) : nullptr;
}

Screen* ScreenManager::PushScreen(Screen* screen, bool pushBehind) {
    Screen* view = CreateView(screen);
    if (!view) return nullptr;  // nothing changes when the view cannot be made
    // Read before the new view is added, since afterwards GetCurrentScreen would return the new
    // view.
    Screen* prev = GetCurrentScreen();
    m_screenStack.emplace_back(view);
    if (pushBehind && prev) view->transform()->SetSiblingIndex(prev->transform()->GetSiblingIndex());
    DoScreenSwap(prev, view);
    return view;
}

Screen* ScreenManager::ReplaceScreen(const std::string& screenDir, bool pushBehind) {
    Screen* model = GetScreenModel(screenDir);
    return model ? ReplaceScreen(model, pushBehind) : nullptr;
}

// Turns a stack of A, B into A, C and queues B for destruction. On an empty stack it works like a
// push.
Screen* ScreenManager::ReplaceScreen(Screen* screen, bool pushBehind) {
    Screen* view = CreateView(screen);
    if (!view) return nullptr;
    bool hadTop = !m_screenStack.empty();
    Screen* prev = PopTop();
    if (pushBehind && prev) view->transform()->SetSiblingIndex(prev->transform()->GetSiblingIndex());
    // Queued before DoScreenSwap, which empties the queue; queued later, the old view would linger
    // until the next swap.
    if (hadTop) m_screensToDestory.emplace_back(prev);
    m_screenStack.emplace_back(view);
    DoScreenSwap(prev, view);
    return view;
}

Screen* ScreenManager::ReplaceAllScreens(const std::string& screenDir) { return ReplaceScreenAtStackLevel(screenDir, 0); }


Screen* ScreenManager::ReplaceAllScreens(Screen* screen) { return ReplaceScreenAtStackLevel(screen, 0); }

Screen* ScreenManager::ReplaceScreenAtStackLevel(const std::string& screenDir, int stackLevel) {
    Screen* model = GetScreenModel(screenDir);
    return model ? ReplaceScreenAtStackLevel(model, stackLevel) : nullptr;
}

// Pops down to stackLevel views, then adds the new one: with A, B, C and level 1, C and B are
// queued and the stack becomes A, D. A level at or above the current count pops nothing, so the
// call acts as a push.
Screen* ScreenManager::ReplaceScreenAtStackLevel(Screen* screen, int stackLevel) {
    Screen* view = CreateView(screen);
    if (!view) return nullptr;
    Screen* prev = GetCurrentScreen();
    // A negative level counts as 0; cast directly, -1 would become a huge size and nothing would
    // be popped.
    size_t keep = static_cast<size_t>(std::max(stackLevel, 0));
    while (m_screenStack.size() > keep) m_screensToDestory.emplace_back(PopTop());
    m_screenStack.emplace_back(view);
    DoScreenSwap(prev, view);
    return view;
}

// Needs at least two views, so that one is left to show; otherwise it logs an error and changes
// nothing.
void ScreenManager::PopScreen() {
    if (m_screenStack.size() < 2) {
        engine::Log::Error(m_screenStack.empty() ? "ScreenManager: PopScreen on an empty screen stack"
                                                 : "ScreenManager: PopScreen would leave no screen; the last screen stays");
        return;
    }
    Screen* prev = PopTop();
    Screen* next = GetCurrentScreen();
    m_screensToDestory.emplace_back(prev);
    DoScreenSwap(prev, next);
    // The view below was waiting deactivated: it is the one shown now.
    if (next && !next->gameObject()->activeSelf()) next->gameObject()->SetActive(true);
}

// A view covered by a push is only deactivated, as it isn't in the queue; replaced and popped
// views are also destroyed here.
void ScreenManager::DoScreenSwap(Screen* prevScreen, Screen* newScreen) {
    // Destruction waits for the end of the frame, so the old view is switched off now to keep it
    // from showing beside the new one.
    if (prevScreen) prevScreen->gameObject()->SetActive(false);
    // Destroyed at the end of the frame: the caller may be running inside the view being dropped.
    for (auto& view : m_screensToDestory)
        if (Screen* s = view.get()) engine::Destroy(s->gameObject());
    m_screensToDestory.clear();
}

}  // namespace TBUserInterface
