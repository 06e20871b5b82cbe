#pragma once
// UiSystem: the UI service. Before Update it brings every canvas's layout up to date and lets the
// current event system dispatch the pointer; after LateUpdate it lays out again for drawing and
// sets the controls' tints. Both passes run only when something they read changed since the last
// one (MarkLayoutDirty, the scene's structure, the screen size); otherwise they would change nothing.
// While it runs it draws the canvases into each frame (CanvasesInDrawOrder(), each canvas's CollectGraphics()).
#include <cstdint>
#include <vector>

#include "platform/runtime/frame_system.h"
#include "platform/scene/ref.h"
#include "platform/ui/raycast_result.h"

namespace engine {

class Canvas;
class EventSystem;
class Graphic;
class SceneObject;

class UiSystem final : public FrameSystem {
public:
    explicit UiSystem(EngineHub& engine);
    ~UiSystem() override;
    static UiSystem* Get();  // the running engine's, or null

    void BeforeUpdate() override;
    void AfterLateUpdate(float deltaTime) override;

    void RefreshLayout(bool tints = false);                // screen size, rects, layout groups (and control tints) of every root canvas, now
    // Something the layout or the tints read changed: a rect, a layout group or element, a canvas
    // group, a control's state, a canvas scaler... The next pass runs. Cheap; the UI parts call it.
    static void MarkLayoutDirty();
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
    void NoteChangesOutsideTheUi();                        // a structure change or a new screen size since the last pass marks both passes
    bool m_layoutDirty = true;                             // the next layout pass has work
    bool m_tintsDirty = true;                              // the next pass with tints has work
    uint64_t m_structureSeen = 0;                          // SceneObject::structureVersion() at the last pass
    int m_screenWidth = -1, m_screenHeight = -1;           // screen size at the last pass
    std::vector<Canvas*> m_spareCanvases;
    mutable std::vector<Canvas*> m_raycastCanvases;        // a raycast's lists keep their room between raycasts
    mutable std::vector<Graphic*> m_raycastGraphics;
    std::vector<Ref<Canvas>> m_canvases;
    std::vector<Ref<EventSystem>> m_eventSystems;
};

}  // namespace engine
