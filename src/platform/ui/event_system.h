#pragma once
// EventSystem: turns the primary pointer into UI events, once per frame before Update.
// A press goes to the first down handler on the topmost graphic's object or its parents; the
// release goes to the object that took the press, and a click follows when the release is over
// that same object. Pressing a selectable selects it; pressing anything else clears the selection.
// Put one on a scene object; the most recently enabled one is current().
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_event_data.h"

namespace engine {

template <class T> class TypeBuilder;

class EventSystem : public Behaviour {
public:
    static EventSystem* current();                              // null when none is enabled

    SceneObject* currentSelectedGameObject() const { return m_selected.get(); }
    void SetSelectedGameObject(SceneObject* object);            // null clears the selection
    SceneObject* firstSelectedGameObject() const { return m_firstSelected.get(); }  // selected when it starts
    SceneObject* pressedObject() const { return m_pressed.get(); }  // the object that took the current press
    bool IsPointerOverGameObject() const;                       // a raycast target is under the pointer
    void RaycastAll(glm::vec2 screenPosition, std::vector<RaycastResult>& out) const;  // topmost first

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<EventSystem>& t);

private:
    friend class UiSystem;
    void Process();                                             // this frame's press and release
    void PointerDown(glm::vec2 position);
    void PointerUp(glm::vec2 position);

    Ref<SceneObject> m_selected;
    Ref<SceneObject> m_firstSelected;
    Ref<SceneObject> m_pressed;
    Ref<SceneObject> m_lastClicked;
    PointerEventData m_pointer;
    std::vector<RaycastResult> m_hits;
};

}  // namespace engine
