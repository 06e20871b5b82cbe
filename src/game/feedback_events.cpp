/*
 * Holds the static feedback events shared by their senders and listeners, and empties them
 * together.
 */
#include "game/feedback_events.h"

GameplayEvents::Event<int, int> FeedbackEvents::ScoreChanged;
GameplayEvents::Event<int> FeedbackEvents::StarEarned;
GameplayEvents::Event<bool> FeedbackEvents::LevelEnded;

void FeedbackEvents::ClearAll() {
    ScoreChanged.Clear();
    StarEarned.Clear();
    LevelEnded.Clear();
}
