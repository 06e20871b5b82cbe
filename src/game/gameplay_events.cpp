#include "game/gameplay_events.h"

#include "game/feedback_events.h"

GameplayEvents::Event<> GameplayEvents::DummyEvent;
GameplayEvents::Event<> GameplayEvents::LevelComplete;
GameplayEvents::Event<> GameplayEvents::GameOver;
GameplayEvents::Event<> GameplayEvents::RestartedGame;
GameplayEvents::Event<> GameplayEvents::GameStarted;

void GameplayEvents::ClearAll() {
    DummyEvent.Clear();
    LevelComplete.Clear();
    GameOver.Clear();
    RestartedGame.Clear();
    GameStarted.Clear();
    FeedbackEvents::ClearAll();  // the feedback events live as long and are cleared with them
}
