/*
 * Registers Rigidbody2D as a content type and exposes its two stored values to loading; no motion
 * is computed.
 */
#include "platform/physics/rigidbody_2d.h"

#include "platform/content/type_registry.h"

namespace engine {

ENGINE_REGISTER_TYPE(Rigidbody2D, "Rigidbody2D");

void Rigidbody2D::Reflect(TypeBuilder<Rigidbody2D>& t) {
    t.Field("isKinematic", &Rigidbody2D::m_isKinematic).Field("gravityScale", &Rigidbody2D::m_gravityScale, FieldRange::Speed());
}

}  // namespace engine
