#pragma once
// RankedPlayer: one contestant of the ranking (the human player or a computer opponent), listed by
// Ranking from its creation to its destruction. Point changes re-sort the ranking in the late phase.
//   { "type": "RankedPlayer", "m_name": "Ava", "m_isLocalPlayer": false }
#include <string>

#include "core/base_behaviour.h"

namespace TBGameplay {

class RankedPlayer : public TBCore::BaseBehaviour {
public:
    void Awake() override;      // registers with the ranking
    void OnDestroy() override;  // leaves it

    const std::string& Name() const { return m_name; }
    const std::string& GetName() const { return m_name; }
    int Points() const { return m_points; }
    bool IsLocalPlayer() const { return m_isLocalPlayer; }

    void Init(const std::string& name, bool isLocalPlayer);  // points 0; the ranking is not marked
    void ChangeName(const std::string& _name) { m_name = _name; }
    void AddPoints(int points);   // marks the ranking changed
    void SetPoints(int points);   // marks the ranking changed
    void Reset() { m_points = 0; }
    static void Reflect(engine::TypeBuilder<RankedPlayer>& t);

private:
    int m_points = 0;
    std::string m_name;
    bool m_isLocalPlayer = false;
};

}  // namespace TBGameplay
