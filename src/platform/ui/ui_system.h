#pragma once
// UiSystem: the UI service. Before Update it brings every canvas's layout up to date and lets the
// current event system dispatch the pointer; after LateUpdate it lays out again for drawing.
// While it runs it draws the canvases into each frame (CanvasesInDrawOrder(), each canvas's CollectGraphics()).
#include <vector>

#include "platform/runtime/frame_system.h"
#include "platform/scene/ref.h"
#include "platform/ui/raycast_result.h"

namespace engine {

class Canvas;
class EventSystem;
class SceneObject;

class UiSystem final : public FrameSystem {
public:
    explicit UiSystem(EngineHub& engine);
    ~UiSystem() override;
    static UiSystem* Get();  // the running engine's, or null

    void BeforeUpdate() override;
    void AfterLateUpdate(float deltaTime) override;

    void RefreshLayout(bool tints = false);                // screen size, rects, layout groups (and control tints) of every root canvas
    std::vector<Canvas*> CanvasesInDrawOrder() const;      // active root canvases, lowest sorting order first (ties: enabled first)
    void Raycast(glm::vec2 screenPoint, std::vector<RaycastResult>& out) const;  // graphics under the point, topmost first
    EventSystem* currentEventSystem() const;               // most recently enabled, or null

private:
    friend class Canvas;
    friend class EventSystem;
    void AddCanvas(Canvas* canvas);                        // canvases and event systems as they switch on and off
    void RemoveCanvas(Canvas* canvas);
    void AddEventSystem(EventSystem* system);
    void RemoveEventSystem(EventSystem* system);
    void RefreshTree(SceneObject* object, bool tints, bool interactionAllowed);
    void SortedCanvases(std::vector<Canvas*>& out) const;  // as CanvasesInDrawOrder, into out
    std::vector<Canvas*> m_spareCanvases;
    std::vector<Ref<Canvas>> m_canvases;
    std::vector<Ref<EventSystem>> m_eventSystems;
};

}  // namespace engine
