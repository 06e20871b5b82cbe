#pragma once
// Listens for the platform's application messages (memory warnings) and tells the platform plug-in it is ready.
#include "core/base_behaviour.h"
#include "core/events/event_list.h"

namespace TBCore {

class AppDelegateLoudspeaker : public BaseBehaviour {
public:
    void Awake() override;   // tells the platform plug-in that the listener is ready
    void OnDestroy() override;
    Events::EventList<>& memoryWarning() { return m_memoryWarning; }
    void SendMemoryWarning() { m_memoryWarning.Send(); }  // the platform's low-memory message

private:
    Events::EventList<> m_memoryWarning;
    int m_deviceToken = 0;
};

}  // namespace TBCore
