#pragma once
// KitLeague: the league scene built on the gameplay kit (content/scenes/KitLeague.json). The player
// and eleven computer opponents, named from the shuffled name table, play rounds: taps during a round
// score points for the player, and playing the round gives every opponent points by a seeded rule and
// the player their round score, as ranking points and as XP. The round closes the game on the score
// board of the current placement (two boards, Classic and Blitz, each with its best and run best).
// Keys: Space taps, Return plays the round, P switches the board. Each round and level-up is printed
// on a line ("KitLeague: round 1: You +25, rank 7 of 12, ...").
#include <string>
#include <vector>

#include "core/base_behaviour.h"
#include "gameplay_kit/ranking/ranked_player.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/text.h"

class KitLeague : public TBCore::BaseBehaviour {
public:
    static constexpr int OPPONENTS = 11;
    static constexpr int NAME_SEED = 4;             // the shuffle of the name tables
    static constexpr int TAP_POINTS = 5;            // a tap on the Classic board; double on Blitz
    static constexpr const char* BLITZ = "Blitz";   // the second board; the first is the score manager's default

    void Awake() override;      // names drawn, contestants made with their standings so far
    void Update() override;     // keys; the full table shown once the first order is known; the round report
    void OnDestroy() override;

    void OnTapPressed();        // the player scores this round
    void OnRoundPressed();      // every contestant gains points; the round closes the game
    void OnBoardPressed();      // Classic <-> Blitz
    int Round() const { return m_round; }
    const std::vector<TBGameplay::RankedPlayer*>& contestants() const { return m_contestants; }
    static int OpponentPoints(int round, int opponent);  // the seeded rule: 0 to 39
    static void Reflect(engine::TypeBuilder<KitLeague>& t);

private:
    void ShowBoard();
    static void Say(const std::string& line);

    engine::Ref<engine::SceneObject> m_contestantRoot;  // where the contestants live
    engine::Ref<engine::SceneObject> m_fullTable;       // switched on once the first order is known: built once
    engine::Ref<engine::SceneObject> m_roundResult;     // the game-over score widget, shown at each round's end
    engine::Ref<engine::SceneObject> m_liveScore;       // the game score widget, refreshed after each round
    engine::Ref<engine::Text> m_boardLabel, m_levelUpText, m_roundText;
    std::vector<TBGameplay::RankedPlayer*> m_contestants;  // the player first
    int m_round = 0;
    int m_frames = 0;
    bool m_reportPending = false;
    int m_roundPoints = 0;
    int m_levelToken = 0;
};
