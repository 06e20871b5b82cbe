/*
 * Plays a small league between one human and a set of generated opponents, with taps for score and
 * rounds that turn the score into ranking points and experience. Awake creates the contestants,
 * human first, and subscribes to level-ups. OnRoundPressed adds the points and closes the current
 * game, then leaves a flag for Update, which prints the result a frame later when the ranking has
 * caught up. The score, experience and ranking live in shared managers, so the handlers fetch them
 * anew and do nothing when a needed one is absent.
 */
#include "game/kit_scenes/kit_league.h"

#include <cstdint>
#include <cstdio>

#include "gameplay_kit/progression/experience_manager.h"
#include "gameplay_kit/progression/score_manager.h"
#include "gameplay_kit/ranking/random_ai_name_manager.h"
#include "gameplay_kit/ranking/ranking.h"
#include "platform/input/input.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

ENGINE_REGISTER_TYPE(KitLeague, "KitLeague");

using TBGameplay::ExperienceManager;
using TBGameplay::RandomAINameManager;
using TBGameplay::RankedPlayer;
using TBGameplay::Ranking;
using TBGameplay::ScoreManager;

void KitLeague::Reflect(engine::TypeBuilder<KitLeague>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_contestantRoot", &KitLeague::m_contestantRoot)
        .Field("m_fullTable", &KitLeague::m_fullTable)
        .Field("m_roundResult", &KitLeague::m_roundResult)
        .Field("m_liveScore", &KitLeague::m_liveScore)
        .Field("m_boardLabel", &KitLeague::m_boardLabel)
        .Field("m_levelUpText", &KitLeague::m_levelUpText)
        .Field("m_roundText", &KitLeague::m_roundText)
        .Method("OnTapPressed", &KitLeague::OnTapPressed)
        .Method("OnRoundPressed", &KitLeague::OnRoundPressed)
        .Method("OnBoardPressed", &KitLeague::OnBoardPressed);
}

int KitLeague::OpponentPoints(int round, int opponent) {
    // A fixed mix of the round and the opponent (a small integer hash): the same points on every run,
    // whatever else drew from the engine's generator.
    std::uint32_t h = static_cast<std::uint32_t>(NAME_SEED) * 2654435761u;
    // Unsigned arithmetic wraps on overflow by definition, so large products here are harmless and
    // give the same value on each platform.
    h ^= static_cast<std::uint32_t>(round) * 40503u + static_cast<std::uint32_t>(opponent) * 2246822519u;
    // The shifts fold high bits into the low ones, on which the remainder below depends strongly.
    h ^= h >> 15;
    h *= 2246822519u;
    h ^= h >> 13;
    // The result lies between 0 and 39; a mixed value of 85, for example, gives 5.
    return static_cast<int>(h % 40u);
}

void KitLeague::Awake() {
    // Without a root object the contestants become children of this component's own object.
    engine::Transform* root = m_contestantRoot ? m_contestantRoot->transform() : transform();
    RandomAINameManager::RestoreTables();  // the same names on every start of the scene
    RandomAINameManager::ShuffleList(NAME_SEED);
    auto make = [&](const std::string& name, bool human) {
        engine::SceneObject* o = engine::SceneObject::Create(human ? "Player" : "Opponent", root);
        auto* player = o->AddComponent<RankedPlayer>();
        player->Init(name, human);
        m_contestants.push_back(player);
        return player;
    };
    // The human must be created first: OnRoundPressed and the report in Update take index 0 as the
    // player.
    make("You", true);
    // Round number 0 supplies the opening points. The opponent number is the loop index, so
    // opponent 0 sits at index 1 of m_contestants.
    for (int i = 0; i < OPPONENTS; ++i) make(RandomAINameManager::GetRandomName(), false)->SetPoints(OpponentPoints(0, i));  // standings so far

    // Levels count from 0 internally and are shown from 1, so level 2 reads as "Level 3". The
    // handler captures this component, so its token is kept for OnDestroy to remove it.
    m_levelToken = ExperienceManager::LevelUp().Add([this](int level, int reward) {
        const std::string message = fmt::format("Level {} reached: reward {}", level + 1, reward);
        if (engine::Text* text = m_levelUpText.get()) text->setText(message);
        Say(fmt::format("level up to {} (reward {})", level + 1, reward));
    });
    ScoreManager* scores = ScoreManager::Instance();
    ExperienceManager* xp = ExperienceManager::Instance();
    ShowBoard();
    if (scores && xp)
        Say(fmt::format("start: {} contestants, level {}, {} XP, best Classic {}, best Blitz {}", m_contestants.size(), xp->Level() + 1,
                        xp->CurrentXP(), scores->GetBestScore(std::string(ScoreManager::DEFAULT)), scores->GetBestScore(std::string(BLITZ))));
}

void KitLeague::OnDestroy() { ExperienceManager::LevelUp().Remove(m_levelToken); }

void KitLeague::Update() {
    if (++m_frames == 2) {
        if (engine::SceneObject* table = m_fullTable.get()) table->SetActive(true);  // after the first sort
    }
    if (m_reportPending) {  // one frame later: the round's points have been ranked
        m_reportPending = false;
        const auto& ranked = Ranking::RankedPlayers();
        // Stays 0 if no local player is in the ranking; otherwise index 0 becomes rank 1.
        int rank = 0;
        for (size_t i = 0; i < ranked.size(); ++i)
            if (ranked[i]->IsLocalPlayer()) rank = static_cast<int>(i) + 1;
        ScoreManager* scores = ScoreManager::Instance();
        ExperienceManager* xp = ExperienceManager::Instance();
        Say(fmt::format("round {}: You +{}, {} pts, rank {} of {}, best {}, run best {}, level {}", m_round, m_roundPoints,
                        m_contestants.empty() ? 0 : m_contestants[0]->Points(), rank, ranked.size(), scores ? scores->BestScore() : 0,
                        scores ? scores->BestSessionScore() : 0, xp ? xp->Level() + 1 : 0));
    }
    // The keys are read after the report block, so a round started by a key here is reported in
    // the next Update, not before it has been ranked.
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) OnTapPressed();
    if (engine::Input::GetKeyDown(engine::KeyCode::Return)) OnRoundPressed();
    if (engine::Input::GetKeyDown(engine::KeyCode::P)) OnBoardPressed();
}

void KitLeague::OnTapPressed() {
    ScoreManager* scores = ScoreManager::Instance();
    if (!scores) return;
    // With the Blitz placement active a tap is worth twice TAP_POINTS.
    scores->AddScore(scores->Placement() == BLITZ ? 2 * TAP_POINTS : TAP_POINTS);
}

void KitLeague::OnRoundPressed() {
    ScoreManager* scores = ScoreManager::Instance();
    ExperienceManager* xp = ExperienceManager::Instance();
    if (!scores || !xp || m_contestants.empty()) return;
    ++m_round;
    // Saved before the game is closed below, since that puts the score back to 0; the round text
    // and the later report still need the value.
    m_roundPoints = scores->Score();
    m_contestants[0]->AddPoints(m_roundPoints);
    // Index i holds opponent i - 1, the same numbering Awake used for the opening points.
    for (size_t i = 1; i < m_contestants.size(); ++i) m_contestants[i]->AddPoints(OpponentPoints(m_round, static_cast<int>(i) - 1));
    xp->GiveXP(m_roundPoints);
    // The game-over widget closes the game (bests recorded, score back to 0) each time it is shown.
    if (engine::SceneObject* result = m_roundResult.get()) {
        // Switching it off first makes the next line a fresh showing even if the widget is still
        // visible from the previous round.
        result->SetActive(false);
        result->SetActive(true);
    } else {
        scores->UpdateScores();
    }
    // This has to follow the closing of the game, or the display would be refreshed with the old
    // bests.
    if (engine::SceneObject* live = m_liveScore.get()) {  // shows the new bests
        live->SetActive(false);
        live->SetActive(true);
    }
    if (engine::Text* text = m_roundText.get()) text->setText(fmt::format("Round {}: +{} pts", m_round, m_roundPoints));
    m_reportPending = true;
}

void KitLeague::OnBoardPressed() {
    ScoreManager* scores = ScoreManager::Instance();
    if (!scores) return;
    // Toggles between two boards: a placement other than Blitz switches to Blitz. ShowBoard reads
    // the placement back, so it must run after this.
    scores->ChangePlacement(scores->Placement() == BLITZ ? ScoreManager::DEFAULT : BLITZ);
    ShowBoard();
    Say(fmt::format("board {}", scores->Placement() == BLITZ ? "Blitz" : "Classic"));
}

void KitLeague::ShowBoard() {
    ScoreManager* scores = ScoreManager::Instance();
    if (engine::Text* label = m_boardLabel.get(); label && scores)
        label->setText(scores->Placement() == BLITZ ? "Board: Blitz (taps x2)" : "Board: Classic");
}

void KitLeague::Say(const std::string& line) {
    std::printf("KitLeague: %.2f s %s\n", static_cast<double>(engine::Time::time()), line.c_str());
    // Flushed per line because redirected output is usually buffered in blocks and would otherwise
    // appear late.
    std::fflush(stdout);
}
