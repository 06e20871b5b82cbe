#pragma once
// TamberCanvas: fits its object's rect into the screen's safe area (a notch, a home bar), on its
// first frame, when its children change and whenever the screen or its safe area changes.
// Put it on a full-screen child of a root canvas (a root canvas's own rect follows the screen).
// Content: {"type": "TamberCanvas", "m_canvas": "#coreCanvas", "m_backgroundImage": "#bg", "m_bgSprite": "Background"}
#include <string>

#include "core/base_behaviour.h"
#include "platform/runtime/rect.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace TBCore::UI {

class TamberCanvas : public BaseBehaviour {
public:
    void ApplySafeArea();                     // stretch to the parent, then inset by the safe area
    engine::RectTransform* rect() const { return m_rect.get(); }
    engine::Canvas* canvas() const { return m_canvas.get(); }

    void Start() override;                    // background sprite, then the safe area
    void Update() override;                   // again when the screen size or safe area changed
    void OnTransformChildrenChanged() override;
    static void Reflect(engine::TypeBuilder<TamberCanvas>& t);

private:
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::Image> m_backgroundImage;
    std::string m_bgSprite;                   // image name; none: the background image is hidden
    bool m_useTopSafeArea = true;
    bool m_useBottomSafeArea = true;
    engine::Ref<engine::RectTransform> m_rect;

    bool m_applied = false;                   // ApplySafeArea ran
    bool m_insetBottom = false;               // this component set the bottom offset
    bool m_insetTop = false;                  // this component set the top offset
    engine::Rect m_appliedSafeArea;
    int m_appliedHeight = 0;
};

}  // namespace TBCore::UI
