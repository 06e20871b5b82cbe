#pragma once
// Collider: the abstract base of the 3D collision shapes. Without a Rigidbody on its object or a
// parent it is static; with one it is part of that body's shape. A trigger reports overlaps and
// never pushes anything.
#include <cstdint>

#include "platform/physics/bounds.h"
#include "platform/physics/collider_shape.h"
#include "platform/scene/component.h"

namespace engine {

template <class T> class TypeBuilder;
class Rigidbody;
struct ColliderSlot;

class Collider : public Component {
public:
    bool isTrigger() const { return m_isTrigger; }
    void setIsTrigger(bool trigger);       // takes effect at the next physics step
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);         // off: its contacts end (exit calls after the next step)
    bool IsEnabled() const override { return m_enabled; }
    Bounds bounds() const;                 // world-space box around it; empty (all zero) when off or inactive
    Rigidbody* attachedRigidbody() const;  // the body on its object or the nearest parent, or null
    virtual ColliderShape shape() const = 0;  // its local description (center, sizes)

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<Collider>& t);

protected:
    void ShapeChanged();                   // subclasses' setters: rebuild at the next physics step

private:
    friend class SimulationLink;
    bool m_isTrigger = false;
    bool m_enabled = true;
    ColliderSlot* m_physicsSlot = nullptr;  // the simulation's side while enabled
    // Last bounds, with the transform stamp and the shape they were made from.
    mutable uint64_t m_boundsStamp = 0;
    mutable ColliderShape m_boundsShape;
    mutable Bounds m_bounds;
    // Last attached body, with the scene structure version it was found in (the simulation's lookups).
    mutable uint64_t m_bodyVersion = ~0ull;
    mutable Rigidbody* m_body = nullptr;
};

}  // namespace engine
