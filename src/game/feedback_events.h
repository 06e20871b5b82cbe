#pragma once
// FeedbackEvents: what the player should see, hear and feel, raised by the level flow for the
// widgets and the feedback component (GameplayEvents carries only the no-argument level events).
//   FeedbackEvents::ScoreChanged.Add({this, &ScoreCounter::OnScoreChanged});
#include "game/gameplay_events.h"

class FeedbackEvents {
public:
    static GameplayEvents::Event<int, int> ScoreChanged;  // (score, change): +1 an item landed in a box, -1 one fell out
    static GameplayEvents::Event<int> StarEarned;         // (star index) the bar reached a star for the first time
    static GameplayEvents::Event<bool> LevelEnded;        // (passed) the level-end sequence decided

    static void ClearAll();  // drops every handler (between tests)
};
