#pragma once
// Collider2D: the abstract base of the 2D trigger shapes, which live in the XY plane of their
// transform (turned by its rotation about Z, scaled by its X and Y scale). Only overlaps are
// reported (OnTriggerEnter2D / Stay2D / Exit2D); there are no 2D dynamics.
#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/scene/component.h"

namespace engine {

template <class T> class TypeBuilder;
class Rigidbody2D;

// A 2D shape placed in world XY: a box (center, half size, axes) or a circle (center, radius).
struct PlacedShape2D {
    bool circle = false;
    glm::vec2 center{0.0f};
    glm::vec2 half{0.0f};       // box
    glm::vec2 axisX{1, 0}, axisY{0, 1};
    float radius = 0.0f;        // circle
    glm::vec2 lo{0.0f}, hi{0.0f};  // bounding box
};

class Collider2D : public Component {
public:
    const glm::vec2& offset() const { return m_offset; }
    void setOffset(const glm::vec2& o) { m_offset = o; }
    bool isTrigger() const { return m_isTrigger; }
    void setIsTrigger(bool trigger) { m_isTrigger = trigger; }
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);            // off: its overlaps end (exit calls after the next step)
    bool IsEnabled() const override { return m_enabled; }
    Rigidbody2D* attachedRigidbody() const;   // on its object or the nearest parent, or null
    bool OverlapCollider(const Collider2D& other) const;  // the shapes overlap now (touching does not count)
    virtual PlacedShape2D Place() const = 0;  // its shape in world XY now

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    static void Reflect(TypeBuilder<Collider2D>& t);

private:
    friend class Physics2DWorld;
    uint32_t m_physicsId = 0;                 // registration order in the 2D world while enabled
    glm::vec2 m_offset{0.0f};
    bool m_isTrigger = false;
    bool m_enabled = true;
};

}  // namespace engine
