#include "game/drop_items/killzone.h"

#include "platform/physics/collider.h"
#include "platform/scene/object_api.h"

ENGINE_REGISTER_TYPE(Killzone, "Killzone");

void Killzone::OnTriggerEnter(engine::Collider* other) {
    if (engine::SceneObject* o = other ? other->gameObject() : nullptr) engine::Destroy(o);
}
