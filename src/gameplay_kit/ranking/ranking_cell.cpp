/*
 * Fills one leaderboard row from a contestant and a 0-based position. Init writes the texts and
 * then applies two independent colour options, one for the human player and one for the top
 * places. It copies the values at the time of the call, so a row has to be initialised again after
 * the ranking changes.
 */
#include "gameplay_kit/ranking/ranking_cell.h"

#include "gameplay_kit/ranking/ranked_player.h"
#include "platform/runtime/log.h"
#include "platform/scene/scene_object.h"
#include "platform/text/number_format.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

ENGINE_REGISTER_TYPE(TBGameplay::RankingCell, "RankingCell");

namespace TBGameplay {

void RankingCell::Reflect(engine::TypeBuilder<RankingCell>& t) {
    // These strings are the keys used in scene data, so their spelling has to stay as it is,
    // including m_playeBackgroundrColor.
    t.Base<TBCore::BaseBehaviour>()
        .Field("m_pointsFormat", &RankingCell::m_pointsFormat)
        .Field("m_background", &RankingCell::m_background)
        .Field("m_icon", &RankingCell::m_icon)
        .Field("m_nameText", &RankingCell::m_nameText)
        .Field("m_pointsText", &RankingCell::m_pointsText)
        .Field("m_positionText", &RankingCell::m_positionText)
        .Field("m_fontSizeChangePerPosition", &RankingCell::m_fontSizeChangePerPosition)
        .Field("m_colorLocalPlayerDifferent", &RankingCell::m_colorLocalPlayerDifferent)
        .Field("m_otherBackgroundColor", &RankingCell::m_otherBackgroundColor)
        .Field("m_playeBackgroundrColor", &RankingCell::m_playeBackgroundrColor)
        .Field("m_otherTextColor", &RankingCell::m_otherTextColor)
        .Field("m_playerTextColor", &RankingCell::m_playerTextColor)
        .Field("m_colorWinningPositions", &RankingCell::m_colorWinningPositions)
        .Field("m_firstColor", &RankingCell::m_firstColor)
        .Field("m_secondColor", &RankingCell::m_secondColor)
        .Field("m_thirdColor", &RankingCell::m_thirdColor)
        .Field("m_normalColor", &RankingCell::m_normalColor);
}

void RankingCell::Init(const RankedPlayer* player, int position) {
    engine::Text* name = m_nameText.get();
    engine::Text* place = m_positionText.get();
    // The name and position texts are required, and the check comes before any write, so a refused
    // call leaves the row untouched. The points text, background and icon are optional and skipped
    // when unset.
    if (!player || !name || !place) {
        engine::Log::Error("RankingCell on {}: {}", gameObject()->name(), !player ? "no contestant to show" : "m_nameText or m_positionText is not set");
        return;
    }
    name->setText(player->Name());
    if (engine::Text* points = m_pointsText.get()) points->setText(engine::NumberFormat::Format(m_pointsFormat, player->Points()));
    if (m_colorLocalPlayerDifferent) {
        const bool human = player->IsLocalPlayer();
        if (engine::Image* background = m_background.get()) background->setColor(human ? m_playeBackgroundrColor : m_otherBackgroundColor);
        name->setColor(human ? m_playerTextColor : m_otherTextColor);
    }
    place->setText(std::to_string(position + 1));
    // Lower places get a smaller size limit: with font size 30 and a change of 2, position 3 gets
    // 30 - 3 * 2 = 24. A change of 0 gives all rows the same limit for the same font size.
    name->setResizeTextMaxSize(name->fontSize() - position * m_fontSizeChangePerPosition);
    if (m_colorWinningPositions) {
        // Position 0, 1 and 2 take the first, second and third colour; from 3 on the normal colour
        // is set, which also clears a medal colour left on a reused row.
        if (engine::Image* icon = m_icon.get())
            icon->setColor(position == 0 ? m_firstColor : position == 1 ? m_secondColor : position == 2 ? m_thirdColor : m_normalColor);
    }
}

}  // namespace TBGameplay
