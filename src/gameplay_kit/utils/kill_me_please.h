#pragma once
// KillMePlease: when created, destroys its own object after m_killTime seconds of game time.
#include "core/base_behaviour.h"

namespace TBGameplay {

class KillMePlease : public TBCore::BaseBehaviour {
public:
    void Awake() override;
    float killTime() const { return m_killTime; }
    void setKillTime(float seconds) { m_killTime = seconds; }  // before the object becomes active
    static void Reflect(engine::TypeBuilder<KillMePlease>& t);

private:
    float m_killTime = 0.0f;
};

}  // namespace TBGameplay
