#pragma once
// AutoplayPlayer: plays the game like a person would, from what it can see of the scene (where the
// items, belts, boxes and triggers are and how fast the belts run), acting only through the real
// input path: it presses and releases the touch area through InputDriver, as pointer events.
// It holds the touch while the item about to drop (a toy at the belt's end, or the balls behind the
// gate) would land in an open box, and lets go otherwise. Call Update once per frame, before
// Engine::Step; the press or release it queues reaches the game at the start of that frame.
//   AutoplayPlayer player; player.Attach(); for (;;) { player.Update(); engine.Step(); }
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/physics/bounds.h"

class BallSpawner;
class Box;
class ConveyerBeltItem;
class DropItemBlock;
class ToyConveyerBelt;
namespace engine {
class Collider;
class Component;
class SceneObject;
}

class AutoplayPlayer {
public:
    void Attach();             // starts playing in the running engine (the scene may still be loading)
    void Detach();             // lets go of the touch and stops
    void Update();             // decides for this frame: press, release or keep as is

    bool attached() const { return m_attached; }
    bool holding() const { return m_holding; }
    int presses() const { return m_presses; }  // presses made so far

private:
    struct Target {            // an open box as it will be at some time
        engine::Bounds inside;  // its inner volume now
        glm::vec3 velocity{0.0f};
        float closesAlong = 0.0f;  // how far it may move along its velocity before it stops counting
        bool closesKnown = false;  // closesAlong worked out (see ClosesAlong)
        bool open = false;
        const std::vector<engine::Collider*>* colliders = nullptr;  // the box's
    };
    // What it watches, found again only when the scenes' objects changed (a spawn, a destroy, a
    // switch): pointers stay valid while the structure version stands.
    struct Watched {
        engine::SceneObject* object = nullptr;
        std::vector<engine::Collider*> colliders;  // its own, in component order
    };
    struct WatchedItem {
        ConveyerBeltItem* item = nullptr;
        DropItemBlock* block = nullptr;  // when it is one
        std::vector<engine::Collider*> colliders;
    };
    struct WatchedBox {
        Box* box = nullptr;
        std::vector<engine::Collider*> colliders;
    };
    // What a dynamic type of component is to the player, found once per type by dynamic_cast:
    // the offsets of its parts (PTRDIFF_MIN: not one), the same for every component of that type.
    struct Kind {
        std::ptrdiff_t collider = PTRDIFF_MIN, item = PTRDIFF_MIN, box = PTRDIFF_MIN, block = PTRDIFF_MIN, belt = PTRDIFF_MIN, spawner = PTRDIFF_MIN;
    };
    const Kind& KindOf(engine::Component* component);
    void RefreshWatched();
    bool WantsToHold();
    bool ToyWouldLand(float& timeToDrop);
    bool BallsWouldLand();
    bool LandsInABox(const glm::vec3& point, float radius, float time);
    void GatherBoxes();
    float ClosesAlong(Target& t);
    bool AnyOpenBox();  // the boxes of this frame, gathered on first use
    bool TouchPoint(glm::vec2& out);
    void SetHolding(bool hold);

    bool m_attached = false;
    bool m_holding = false;
    int m_presses = 0;
    glm::vec2 m_touchPoint{0.0f};
    bool m_haveTouchPoint = false;
    float m_boxTop = 0.0f;
    std::vector<Target> m_boxes;
    bool m_boxesGathered = false;
    bool m_closerKnown = false;  // m_closer (the box disabler's bounds) found for this frame
    bool m_haveCloser = false;
    engine::Bounds m_closer;
    uint64_t m_watchedVersion = ~0ull;
    bool m_haveDisabler = false;
    Watched m_disabler;                  // the box disabler
    std::vector<Watched> m_releaseLines; // the block disablers
    std::vector<WatchedBox> m_watchedBoxes;
    std::vector<WatchedItem> m_items;
    std::vector<engine::Bounds> m_lineBounds;  // the release lines of this frame (kept: no allocation per frame)
    std::unordered_map<const std::type_info*, Kind> m_kinds;
    std::vector<engine::Collider*> m_colliders;  // of the object being looked at (kept: no allocation per walk)
    ToyConveyerBelt* m_belt = nullptr;
    BallSpawner* m_spawner = nullptr;
};
