#pragma once
// RankingCell: one row of a leaderboard: name, points ("{0}pts" by default), position (1-based),
// a medal colour for the first three places and, when asked, other colours for the human player.
//   { "type": "RankingCell", "m_nameText": "#name", "m_pointsText": "#points", "m_positionText": "#pos",
//     "m_background": "#bg", "m_icon": "#medal", "m_colorLocalPlayerDifferent": true }
#include <string>

#include <glm/vec4.hpp>

#include "core/base_behaviour.h"
#include "platform/scene/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace TBGameplay {

class RankedPlayer;

class RankingCell : public TBCore::BaseBehaviour {
public:
    static constexpr glm::vec4 BLACK{0, 0, 0, 1};
    static constexpr glm::vec4 GREY{0.5f, 0.5f, 0.5f, 1};
    static constexpr glm::vec4 YELLOW{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    static constexpr glm::vec4 MAGENTA{1, 0, 1, 1};

    void Init(const RankedPlayer* player, int position);  // position 0-based

    void SetTexts(engine::Text* name, engine::Text* points, engine::Text* position) {
        m_nameText = name;
        m_pointsText = points;
        m_positionText = position;
    }
    void SetImages(engine::Image* background, engine::Image* icon) {
        m_background = background;
        m_icon = icon;
    }
    void SetColorLocalPlayerDifferent(bool b) { m_colorLocalPlayerDifferent = b; }
    void SetFontSizeChangePerPosition(int change) { m_fontSizeChangePerPosition = change; }
    engine::Text* nameText() const { return m_nameText.get(); }
    engine::Text* pointsText() const { return m_pointsText.get(); }
    engine::Text* positionText() const { return m_positionText.get(); }
    engine::Image* background() const { return m_background.get(); }
    engine::Image* icon() const { return m_icon.get(); }
    static void Reflect(engine::TypeBuilder<RankingCell>& t);

private:
    std::string m_pointsFormat = "{0}pts";
    engine::Ref<engine::Image> m_background, m_icon;
    engine::Ref<engine::Text> m_nameText, m_pointsText, m_positionText;
    int m_fontSizeChangePerPosition = 0;
    bool m_colorLocalPlayerDifferent = false;
    glm::vec4 m_otherBackgroundColor = BLACK;
    glm::vec4 m_playeBackgroundrColor = GREY;
    glm::vec4 m_otherTextColor = BLACK;
    glm::vec4 m_playerTextColor = GREY;
    bool m_colorWinningPositions = true;
    glm::vec4 m_firstColor = YELLOW;
    glm::vec4 m_secondColor = GREY;
    glm::vec4 m_thirdColor = MAGENTA;
    glm::vec4 m_normalColor = BLACK;
};

}  // namespace TBGameplay
