#pragma once
// StaticDropItem: marks an item that no belt moves; its start and per-frame work do nothing.
#include "core/base_behaviour.h"

class StaticDropItem : public TBCore::BaseBehaviour {
public:
    void Start() override {}
    void Update() override {}
    static void Reflect(engine::TypeBuilder<StaticDropItem>& t) { t.Base<TBCore::BaseBehaviour>(); }
};
