#pragma once
// Canvas: the root of a UI tree, drawn as a screen overlay. A root canvas covers the screen:
// its rectangle is the screen size divided by the scale factor (from its CanvasScaler), its
// Transform sits at the screen centre with that scale, so world positions below it are screen pixels.
// A canvas under another UI object is drawn as part of its parent's canvas.
#include <vector>

#include "platform/scene/behaviour.h"

namespace engine {

template <class T> class TypeBuilder;
class Graphic;
class RectTransform;

class Canvas : public Behaviour {
public:
    int sortingOrder() const { return m_sortingOrder; }  // higher draws on top and gets the pointer first
    void setSortingOrder(int order);
    bool isRootCanvas() const;                           // no UI object above it
    Canvas* rootCanvas() const;                          // the root canvas it is drawn with (itself when root)
    float scaleFactor() const;                           // screen pixels per canvas unit
    RectTransform* rectTransform() const;
    void CollectGraphics(std::vector<Graphic*>& out) const;  // active, enabled graphics below it in draw order (later on top)

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsTransformEvents() const override { return true; }
    void OnTransformChanged() override;                  // a root canvas's pose is the layout's: the next pass puts it back
    static void Reflect(TypeBuilder<Canvas>& t);

private:
    friend class CanvasScaler;
    friend class UiSystem;
    void UpdateRootRect();                               // an active root canvas takes the screen's size
    int m_sortingOrder = 0;
    bool m_updating = false;
};

}  // namespace engine
