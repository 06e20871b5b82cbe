#pragma once
// ExecuteOnTrigger: runs its designer-bound event whenever anything enters its 3D or 2D trigger.
#include "core/base_behaviour.h"
#include "platform/content/designer_event.h"

namespace TBGameplay {

class ExecuteOnTrigger : public TBCore::BaseBehaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override { m_events.Invoke(); }
    void OnTriggerEnter2D(engine::Collider2D* other) override { m_events.Invoke(); }
    engine::DesignerEvent& events() { return m_events; }
    static void Reflect(engine::TypeBuilder<ExecuteOnTrigger>& t);

private:
    engine::DesignerEvent m_events;
};

}  // namespace TBGameplay
