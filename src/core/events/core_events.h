#pragma once
// Application-level notifications: back press, pause and quit in two priorities.
#include "core/events/event_list.h"

namespace TBCore::Events {

class CoreEvents {
public:
    static EventList<>& SystemBackPressed();
    static EventList<bool>& highPriorityOnApplicationPause();  // true: going to the background
    static EventList<bool>& lowPriorityOnApplicationPause();
    static EventList<>& highPriorityOnApplicationQuit();
    static EventList<>& lowPriorityOnApplicationQuit();

    static void SendSystemBackPressedEvent() { SystemBackPressed().Send(); }
    static void SendHighPriorityOnApplicationPauseEvent(bool pause) { highPriorityOnApplicationPause().Send(pause); }
    static void SendLowPriorityOnApplicationPauseEvent(bool pause) { lowPriorityOnApplicationPause().Send(pause); }
    static void SendHighPriorityOnApplicationQuitEvent() { highPriorityOnApplicationQuit().Send(); }
    static void SendLowPriorityOnApplicationQuitEvent() { lowPriorityOnApplicationQuit().Send(); }
    static void ClearAll();  // drops every listener (a new engine in tests)
};

// Pop-up counting: raised by the pop-up base with the number of live pop-ups.
class UIEvents {
public:
    static EventList<int>& PopUpShown();
    static EventList<int>& PopUpClosed();
    static void SendPopUpShownEvent(int totalActivePopUps) { PopUpShown().Send(totalActivePopUps); }
    static void SendPopUpClosedEvent(int totalActivePopUps) { PopUpClosed().Send(totalActivePopUps); }
    static void ClearAll();
};

}  // namespace TBCore::Events
