#include "game/gameplay_events.h"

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
}
