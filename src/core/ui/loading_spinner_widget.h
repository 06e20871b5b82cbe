#pragma once
// LoadingSpinnerWidget: shown while requests are pending. Showing or hiding switches the widget's
// own object and every object of m_turnOnObjects. It starts hidden.
#include <vector>

#include "core/base_behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"

namespace TBCore::UI {

class LoadingSpinnerWidget : public BaseBehaviour {
public:
    void AddRequest();     // one more pending request; shown
    void RemoveRequest();  // one fewer; hidden (and the count 0) when none is left
    void Clear();          // no request; hidden
    int pendingRequests() const { return m_requests; }
    void Awake() override; // hidden
    static void Reflect(engine::TypeBuilder<LoadingSpinnerWidget>& t);

private:
    void Show(bool show);
    std::vector<engine::Ref<engine::SceneObject>> m_turnOnObjects;
    int m_requests = 0;
};

}  // namespace TBCore::UI
