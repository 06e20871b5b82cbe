#pragma once
// Killzone: a trigger that destroys the object of every collider entering it.
#include "core/base_behaviour.h"

class Killzone : public TBCore::BaseBehaviour {
public:
    void OnTriggerEnter(engine::Collider* other) override;
    static void Reflect(engine::TypeBuilder<Killzone>& t) { t.Base<TBCore::BaseBehaviour>(); }
};
