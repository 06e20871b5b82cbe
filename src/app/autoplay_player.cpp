#include "app/autoplay_player.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "game/conveyor/toy_conveyer_belt.h"
#include "game/drop_items/box.h"
#include "game/drop_items/drop_item_block.h"
#include "game/game_manager.h"
#include "game/spawners/ball_spawner.h"
#include "game/touch_input/touch_area.h"
#include "platform/input/input_driver.h"
#include "platform/input/screen.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/engine/engine.h"
#include "platform/runtime/time.h"
#include "platform/scene/object_api.h"
#include "platform/ui/event_system.h"
#include "platform/ui/raycast_result.h"
#include "platform/ui/rect_transform.h"

namespace {

constexpr float kSafety = 0.12f;       // distance kept from a box's inner walls
constexpr float kReleaseDelay = 0.06f; // a released toy tips over the edge before it falls freely
constexpr float kMaxLookAhead = 4.0f;  // seconds: further drops are not planned yet

float Along(const glm::vec3& v, const glm::vec3& dir) { return glm::dot(v, dir); }
float ExtentAlong(const engine::Bounds& b, const glm::vec3& dir) { return glm::dot(b.extents, glm::abs(dir)); }

// Bounds of every enabled solid or trigger collider of an object (not its children).
bool ObjectBounds(const std::vector<engine::Collider*>& colliders, engine::Bounds& out, bool triggersOnly = false) {
    bool any = false;
    for (auto* c : colliders) {
        if (!c->enabled() || (triggersOnly && !c->isTrigger())) continue;
        engine::Bounds b = c->bounds();
        if (!any) out = b;
        else out.Encapsulate(b);
        any = true;
    }
    return any;
}

float FallTime(float height) {
    float g = std::max(0.1f, -engine::Physics::gravity().y);
    return height > 0.0f ? std::sqrt(2.0f * height / g) : 0.0f;
}

}  // namespace

void AutoplayPlayer::Attach() {
    m_attached = true;
    m_watchedVersion = ~0ull;
    m_haveTouchPoint = false;
}

void AutoplayPlayer::Detach() {
    SetHolding(false);
    m_attached = false;
}

void AutoplayPlayer::Update() {
    if (!m_attached || !engine::Engine::Exists()) return;
    SetHolding(WantsToHold());
}

void AutoplayPlayer::SetHolding(bool hold) {
    if (hold == m_holding) return;
    if (hold) {
        glm::vec2 point;
        if (!TouchPoint(point)) return;  // nothing to press on yet
        engine::InputDriver::Press(point);
        m_presses++;
    } else {
        engine::InputDriver::Release(m_touchPoint);
    }
    m_holding = hold;
}

// A point of the screen where the touch area is the topmost thing under the finger.
bool AutoplayPlayer::TouchPoint(glm::vec2& out) {
    auto* area = engine::FindObjectOfType<TBGameplay::TouchArea>();
    auto* rect = area ? area->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect) return false;
    engine::Rect r = rect->screenRect();
    const engine::EventSystem* events = engine::EventSystem::current();
    std::vector<engine::RaycastResult> hits;
    for (float fy : {0.5f, 0.35f, 0.65f, 0.2f, 0.8f})
        for (float fx : {0.5f, 0.25f, 0.75f}) {
            glm::vec2 p(r.x + r.width * fx, r.y + r.height * fy);
            if (events) {
                hits.clear();
                events->RaycastAll(p, hits);
                if (hits.empty() || !hits.front().gameObject || !hits.front().gameObject->transform()->IsChildOf(area->transform())) continue;
            }
            m_touchPoint = out = p;
            m_haveTouchPoint = true;
            return true;
        }
    return false;
}

namespace {
constexpr std::ptrdiff_t kNotOfKind = PTRDIFF_MIN;  // Kind's offset of a part the type does not have

template <class T>
T* At(engine::Component* c, std::ptrdiff_t offset) {
    return offset == kNotOfKind ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}
}  // namespace

const AutoplayPlayer::Kind& AutoplayPlayer::KindOf(engine::Component* c) {
    auto [it, added] = m_kinds.try_emplace(&typeid(*c));
    if (added) {
        auto offset = [c](const void* cast) { return cast ? static_cast<const char*>(cast) - reinterpret_cast<const char*>(c) : kNotOfKind; };
        Kind& k = it->second;
        k.collider = offset(dynamic_cast<engine::Collider*>(c));
        auto* item = dynamic_cast<ConveyerBeltItem*>(c);
        k.item = offset(item);
        k.box = offset(item ? dynamic_cast<Box*>(item) : nullptr);
        k.block = offset(item ? dynamic_cast<DropItemBlock*>(item) : nullptr);
        k.belt = offset(dynamic_cast<ToyConveyerBelt*>(c));
        k.spawner = offset(dynamic_cast<BallSpawner*>(c));
    }
    return it->second;
}


void AutoplayPlayer::RefreshWatched() {
    if (engine::SceneObject::structureVersion() == m_watchedVersion) return;
    m_watchedVersion = engine::SceneObject::structureVersion();
    m_haveDisabler = false;
    m_releaseLines.clear();
    m_watchedBoxes.clear();
    m_items.clear();
    m_belt = nullptr;
    m_spawner = nullptr;
    // One walk finds what the searches by name, by tag and by type would, in the same order: the
    // first active object of that name, every active object with that tag, every active and
    // enabled box and item, the first object whose first belt (spawner) is active and enabled.
    // Types are told by KindOf: a dynamic_cast per component of the scene cost more than the walk.
    bool beltSearched = false, spawnerSearched = false;
    engine::ForEachSceneObject(false, [&](engine::SceneObject* o) {
        // The object's colliders as GetComponents<Collider> lists them (in order, none being
        // destroyed), gathered when first needed.
        bool collidersGathered = false;
        auto colliders = [&]() -> const std::vector<engine::Collider*>& {
            if (!collidersGathered) {
                m_colliders.clear();
                for (const auto& component : o->components())
                    if (auto* c = At<engine::Collider>(component.get(), KindOf(component.get()).collider); c && !component->destroying())
                        m_colliders.push_back(c);
                collidersGathered = true;
            }
            return m_colliders;
        };
        if (!m_haveDisabler && o->name() == Box::BOX_DISABLER_NAME) {
            m_disabler = {o, colliders()};
            m_haveDisabler = true;
        }
        if (o->tag() == ConveyerBeltItem::BLOCK_DISABLER_TAG) m_releaseLines.push_back({o, colliders()});
        // Everything looked for is a behaviour: the other components need no look.
        bool anyBehaviour = false;
        for (const auto& component : o->components()) {
            if (!(component->roles() & engine::Component::kRoleBehaviour)) continue;
            anyBehaviour = true;
            const Kind& kind = KindOf(component.get());
            auto* item = At<ConveyerBeltItem>(component.get(), kind.item);
            if (!item || !item->isActiveAndEnabled()) continue;
            if (auto* box = At<Box>(component.get(), kind.box)) m_watchedBoxes.push_back({box, colliders()});
            else m_items.push_back({item, At<DropItemBlock>(component.get(), kind.block), colliders()});
        }
        if (!anyBehaviour) return false;
        // The object's first belt (spawner), as GetComponent finds it: the first not being destroyed.
        auto first = [&](std::ptrdiff_t Kind::*part) -> engine::Component* {
            for (const auto& component : o->components())
                if (component->roles() & engine::Component::kRoleBehaviour)
                    if (KindOf(component.get()).*part != kNotOfKind && !component->destroying()) return component.get();
            return nullptr;
        };
        if (!beltSearched)
            if (engine::Component* c = first(&Kind::belt))
                if (auto* belt = At<ToyConveyerBelt>(c, KindOf(c).belt); belt->isActiveAndEnabled()) m_belt = belt, beltSearched = true;
        if (!spawnerSearched)
            if (engine::Component* c = first(&Kind::spawner))
                if (auto* spawner = At<BallSpawner>(c, KindOf(c).spawner); spawner->isActiveAndEnabled()) m_spawner = spawner, spawnerSearched = true;
        return false;
    });
}

bool AutoplayPlayer::WantsToHold() {
    if (!GameManager::HasInstance()) return false;
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->gameOver() || !manager->currentLevelObject()) return false;
    RefreshWatched();
    m_boxesGathered = false;  // gathered when a decision first needs them: no open box, no hold
    float timeToDrop = 0.0f;
    return ToyWouldLand(timeToDrop) || BallsWouldLand();
}

bool AutoplayPlayer::AnyOpenBox() {
    if (!m_boxesGathered) {
        GatherBoxes();
        m_boxesGathered = true;
    }
    return !m_boxes.empty();
}

// The open boxes with their inner volumes. Where each stops counting (its front against the
// box disabler) is worked out only for a box a drop would land in: see ClosesAlong.
void AutoplayPlayer::GatherBoxes() {
    m_boxes.clear();
    m_closerKnown = false;
    for (const WatchedBox& watched : m_watchedBoxes) {
        Box* box = watched.box;
        if (!box->ballInputTracked()) continue;
        Target t;
        if (!ObjectBounds(watched.colliders, t.inside, true)) continue;
        ConveyerBelt* belt = box->currentConveyerBelt();
        t.velocity = belt ? belt->GetMoveSpeed() : glm::vec3(0.0f);
        t.colliders = &watched.colliders;
        t.open = true;
        m_boxes.push_back(t);
        m_boxTop = t.inside.max().y;
    }
}

// How far a box may move along its velocity before it stops counting (found once per frame).
float AutoplayPlayer::ClosesAlong(Target& t) {
    if (t.closesKnown) return t.closesAlong;
    t.closesKnown = true;
    t.closesAlong = 1e9f;
    if (!m_closerKnown) {
        m_haveCloser = m_haveDisabler && ObjectBounds(m_disabler.colliders, m_closer);
        m_closerKnown = true;
    }
    float speed = glm::length(t.velocity);
    engine::Bounds outer;
    if (m_haveCloser && speed > 1e-4f && ObjectBounds(*t.colliders, outer)) {
        glm::vec3 dir = t.velocity / speed;
        float front = Along(outer.center, dir) + ExtentAlong(outer, dir);
        float line = Along(m_closer.center, dir) - ExtentAlong(m_closer, dir);
        t.closesAlong = line - front;
    }
    return t.closesAlong;
}

// Whether a thing of that radius falling at point would be inside an open box `time` seconds from
// now (and that box still counting then).
bool AutoplayPlayer::LandsInABox(const glm::vec3& point, float radius, float time) {
    for (Target& t : m_boxes) {
        glm::vec3 shift = t.velocity * time;
        float speed = glm::length(t.velocity);
        glm::vec3 lo = t.inside.min() + shift, hi = t.inside.max() + shift;
        // Across the box's way the walls catch a thing that lands near them; along it, it must clear them.
        glm::vec3 across = speed > 1e-4f ? glm::abs(glm::vec3(t.velocity.z, 0.0f, t.velocity.x)) / speed : glm::vec3(0.0f, 0.0f, 1.0f);
        glm::vec3 margin = glm::vec3(radius + kSafety) - across * (radius * 0.75f);
        if (!(point.x > lo.x + margin.x && point.x < hi.x - margin.x && point.z > lo.z + margin.z && point.z < hi.z - margin.z)) continue;
        if (speed * time > ClosesAlong(t) - kSafety) continue;  // closed by then
        return true;
    }
    return false;
}

// The front toy of the toy belt: if the touch is held from now on, where and when does it land?
bool AutoplayPlayer::ToyWouldLand(float& timeToDrop) {
    ToyConveyerBelt* belt = m_belt;
    if (!belt) return false;
    glm::vec3 working = belt->savedMoveSpeed();
    float top = glm::length(working);
    if (top < 1e-4f) return false;
    glm::vec3 dir = working / top;

    // The release line: the nearest "BlockDisabler" trigger's near face.
    std::vector<engine::Bounds>& lines = m_lineBounds;
    lines.clear();
    for (const Watched& w : m_releaseLines) {
        engine::Bounds b;
        if (ObjectBounds(w.colliders, b)) lines.push_back(b);
    }
    if (lines.empty()) return false;

    // The carried item nearest to its release line.
    float bestGap = 1e9f;
    engine::Bounds bestBounds;
    for (const WatchedItem& watched : m_items) {
        ConveyerBeltItem* item = watched.item;
        if (item->currentConveyerBelt() != belt || !item->canMove()) continue;
        if (watched.block && watched.block->broken()) continue;
        engine::Rigidbody* body = item->rigidbody();
        if (body && !body->isKinematic()) continue;  // already falling
        engine::Bounds b;
        if (!ObjectBounds(watched.colliders, b)) continue;
        float front = Along(b.center, dir) + ExtentAlong(b, dir);
        for (const engine::Bounds& line : lines) {
            float gap = Along(line.center, dir) - ExtentAlong(line, dir) - front;
            if (gap >= -0.05f && gap < bestGap) {
                bestGap = std::max(gap, 0.0f);
                bestBounds = b;
            }
        }
    }
    if (bestGap > 1e8f) return false;

    // The belt as the game drives it while held: speed up to the working speed, then steady.
    float dt = engine::Time::deltaTime() > 0.0f ? engine::Time::deltaTime() : 1.0f / 60.0f;
    float v = glm::length(belt->GetMoveSpeed());
    float travelled = 0.0f, t = 0.0f;
    while (travelled < bestGap && t < kMaxLookAhead) {
        v = std::min(top, v + belt->rampUpSpeed() * dt);
        travelled += v * dt;
        t += dt;
    }
    if (travelled < bestGap) return false;
    if (!AnyOpenBox()) return false;
    timeToDrop = t;
    float fall = FallTime(bestBounds.min().y - m_boxTop);
    // Released, the toy keeps the belt's speed while it falls.
    glm::vec3 landing = bestBounds.center + dir * (bestGap + v * (kReleaseDelay + fall));
    float radius = std::max(bestBounds.extents.x, bestBounds.extents.z) * 0.8f;
    bool lands = LandsInABox(landing, radius, t + kReleaseDelay + fall);
    return lands;
}

// The balls behind the gate: if the touch is held now, the gate opens at once and stays open for
// the gate time after the release; every ball falling in that span must land in an open box.
bool AutoplayPlayer::BallsWouldLand() {
    BallSpawner* spawner = m_spawner;
    engine::Collider* gate = spawner ? spawner->gate() : nullptr;
    if (!gate || spawner->spawnedCounter() <= 0) return false;
    GameManager* manager = GameManager::Instance();
    const LevelSettingsSO* settings = manager ? manager->GetLevelSettings() : nullptr;
    float gateTime = settings ? settings->minGateOpenTime : 0.0f;
    if (!AnyOpenBox()) return false;
    glm::vec3 drop = gate->transform()->position();
    float fall = FallTime(drop.y - m_boxTop);
    float radius = 0.25f;
    float dt = engine::Time::deltaTime() > 0.0f ? engine::Time::deltaTime() : 1.0f / 60.0f;
    const int samples = 4;
    for (int i = 0; i <= samples; ++i) {
        float opened = dt + (gateTime + 2.0f * dt) * static_cast<float>(i) / samples;
        if (!LandsInABox(drop, radius, opened + fall)) return false;
    }
    return true;
}
