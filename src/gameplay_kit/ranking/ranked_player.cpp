/*
 * Holds one contestant's name and points and tells Ranking when the points change. Awake and
 * OnDestroy bracket its place in the list; sorting is left to Ranking.
 */
#include "gameplay_kit/ranking/ranked_player.h"

#include <algorithm>
#include <cstdint>

#include "gameplay_kit/ranking/ranking.h"

ENGINE_REGISTER_TYPE(TBGameplay::RankedPlayer, "RankedPlayer");

namespace TBGameplay {

void RankedPlayer::Reflect(engine::TypeBuilder<RankedPlayer>& t) {
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_name", &RankedPlayer::m_name)
        .Field("m_isLocalPlayer", &RankedPlayer::m_isLocalPlayer)
        .Method("AddPoints", &RankedPlayer::AddPoints)
        .Method("SetPoints", &RankedPlayer::SetPoints);
}

void RankedPlayer::Awake() { Ranking::RegisterElement(this); }

// Ranking stores raw pointers, so leaving the list here keeps it from pointing at a destroyed
// player.
void RankedPlayer::OnDestroy() { Ranking::DeregisterElement(this); }

void RankedPlayer::Init(const std::string& name, bool isLocalPlayer) {
    m_name = name;
    m_isLocalPlayer = isLocalPlayer;
    m_points = 0;
}

void RankedPlayer::AddPoints(int points) {
    // Added in 64 bits so the sum itself cannot overflow: 2147483647 + 1 gives 2147483648, which
    // is then cut back to 2147483647.
    const long long sum = static_cast<long long>(m_points) + points;
    m_points = static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));  // stops at the ends, never wraps
    Ranking::ScoreChanged();
}

void RankedPlayer::SetPoints(int points) {
    m_points = points;
    Ranking::ScoreChanged();
}

}  // namespace TBGameplay
