#pragma once
// CameraAutoFit: at scene start, letterboxes or pillarboxes the camera of its object to the portrait
// aspect ratio the scenes are made for, so nothing outside that frame is ever shown.
#include "core/base_behaviour.h"
#include "platform/runtime/rect.h"

namespace TBGameplay {

class CameraAutoFit : public TBCore::BaseBehaviour {
public:
    static constexpr float TARGET_ASPECT = 0.56097174f;  // width / height of the target portrait frame

    void Start() override;
    static engine::Rect FitViewport(int screenWidth, int screenHeight);  // the viewport rect for that screen
    static void Reflect(engine::TypeBuilder<CameraAutoFit>& t);
};

}  // namespace TBGameplay
