/*
 * Counts frame time down in m_timer and, whenever it runs out, closes the pop-up if airplane mode
 * is off.
 */
#include "core/ui/pop_up_force_connection.h"

#include "core/facade/tamber.h"
#include "platform/runtime/time.h"

ENGINE_REGISTER_TYPE(TBCore::UI::PopUpForceConnection, "PopUpForceConnection");

namespace TBCore::UI {

void PopUpForceConnection::Reflect(engine::TypeBuilder<PopUpForceConnection>& t) {
    t.Base<PopUpBase>()
        .Field("m_autoCloseWhenConnection", &PopUpForceConnection::m_autoCloseWhenConnection)
        .Field("m_timer", &PopUpForceConnection::m_timer);
}

void PopUpForceConnection::Update() {
    m_timer -= engine::Time::deltaTime();
    if (m_timer > 0.0f) return;
    // During an Outro this may call Close again; PopUpBase::Close returns early once m_closing is
    // set.
    if (!Tamber::IsInAirplaneMode()) Close();
    m_timer = CHECK_TIME;
}

}  // namespace TBCore::UI
