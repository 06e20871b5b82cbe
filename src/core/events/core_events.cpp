/*
 * Holds the listener lists behind the application and pop-up events. Each list is a static inside
 * its accessor, built on first use, so other static initialisers can add listeners whatever the
 * order they run in.
 */
#include "core/events/core_events.h"

namespace TBCore::Events {

EventList<>& CoreEvents::SystemBackPressed() {
    static EventList<> e;
    return e;
}
EventList<bool>& CoreEvents::highPriorityOnApplicationPause() {
    static EventList<bool> e;
    return e;
}
EventList<bool>& CoreEvents::lowPriorityOnApplicationPause() {
    static EventList<bool> e;
    return e;
}
EventList<>& CoreEvents::highPriorityOnApplicationQuit() {
    static EventList<> e;
    return e;
}
EventList<>& CoreEvents::lowPriorityOnApplicationQuit() {
    static EventList<> e;
    return e;
}
// A list added to this class must be cleared here too. Clearing keeps the token counters, so an
// old token cannot remove a listener added later.
void CoreEvents::ClearAll() {
    SystemBackPressed().Clear();
    highPriorityOnApplicationPause().Clear();
    lowPriorityOnApplicationPause().Clear();
    highPriorityOnApplicationQuit().Clear();
    lowPriorityOnApplicationQuit().Clear();
}

EventList<int>& UIEvents::PopUpShown() {
    static EventList<int> e;
    return e;
}
EventList<int>& UIEvents::PopUpClosed() {
    static EventList<int> e;
    return e;
}
void UIEvents::ClearAll() {
    PopUpShown().Clear();
    PopUpClosed().Clear();
}

}  // namespace TBCore::Events
