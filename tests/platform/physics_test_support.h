/*
 * Gives the physics tests a fixture that starts a fresh engine, runs it a chosen number of frames
 * and builds simple colliders in code. A test creates objects with the builders, adds a body where
 * one is wanted, attaches the recording behaviour, then steps and queries the record. The engine
 * makes the contact calls while frames run, and both kinds end in one shared list in the order
 * they came. The record grows until the test clears it.
 */
#pragma once
// Shared by the physics tests: an engine whose every frame is exactly one physics step, object
// builders, and a behaviour that records the contact calls it receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/scene_object.h"
#include "support/engine_fixture.h"

namespace physics_test {

// Counts every contact call, with the other side's name and this object's position at the time.
class ContactLog : public engine::Behaviour {
public:
    // Trigger calls leave contacts and normal at zero, because just the collision overload of Add
    // fills them.
    struct Call {
        std::string what;   // "TriggerEnter", "CollisionStay", ...
        std::string other;  // the other collider's object name
        glm::vec3 position; // this object's position during the call
        int contacts = 0;
        glm::vec3 normal{0.0f};
    };
    std::vector<Call> calls;

    // Matches the whole name exactly, so "CollisionEnter" does not count stays or exits.
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& c : calls) n += c.what == what ? 1 : 0;
        return n;
    }
    int CountWith(const std::string& what, const std::string& other) const {
        int n = 0;
        for (const auto& c : calls) n += c.what == what && c.other == other ? 1 : 0;
        return n;
    }
    // Returns the earliest matching call, or null when there is none. The pointer leads into
    // calls, so a later step that records another call can leave it dangling.
    const Call* First(const std::string& what) const {
        for (const auto& c : calls)
            if (c.what == what) return &c;
        return nullptr;
    }
    void OnTriggerEnter(engine::Collider* o) override { Add("TriggerEnter", o); }
    void OnTriggerStay(engine::Collider* o) override { Add("TriggerStay", o); }
    void OnTriggerExit(engine::Collider* o) override { Add("TriggerExit", o); }
    void OnCollisionEnter(const engine::Collision& c) override { Add("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Add("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Add("CollisionExit", c); }

private:
    void Add(const char* what, engine::Collider* o) { calls.push_back({what, o->gameObject()->name(), transform()->position()}); }
    // Keeps the first contact's normal alone. A collision reported without contacts has no
    // contacts[0] to read, so the normal is then zero.
    void Add(const char* what, const engine::Collision& c) {
        calls.push_back({what, c.gameObject->name(), transform()->position(), c.contactCount(), c.contactCount() ? c.contacts[0].normal : glm::vec3(0.0f)});
    }
};

class PhysicsTest : public testsupport::EngineTest {
protected:
    void SetUp() override { Restart(); }
    // With the defaults there is no content folder and the seed is 1, so a test builds its scene
    // in code. Tests that load scenes call this again with a folder.
    void Restart(const std::string& contentDir = "", unsigned seed = 1) {
        StartEngine(engine::EngineConfig{.contentDir = contentDir, .frameStep = 0.02f, .seed = seed});  // one physics step per frame
    }
    void Steps(int n) { m_engine->RunFrames(n); }

    // The size is the full edge length along each axis, not half of it. The object gets a collider
    // but no Rigidbody; pass it to Body for that.
    static engine::SceneObject* Box(const std::string& name, const glm::vec3& pos, const glm::vec3& size, bool trigger = false) {
        auto* o = engine::SceneObject::Create(name);
        o->transform()->setPosition(pos);
        auto* c = o->AddComponent<engine::BoxCollider>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        return o;
    }
    static engine::SceneObject* Ball(const std::string& name, const glm::vec3& pos, float radius = 0.5f, bool trigger = false) {
        auto* o = engine::SceneObject::Create(name);
        o->transform()->setPosition(pos);
        auto* c = o->AddComponent<engine::SphereCollider>();
        c->setRadius(radius);
        c->setIsTrigger(trigger);
        return o;
    }
    static engine::Rigidbody* Body(engine::SceneObject* o, bool kinematic = false, bool gravity = true) {
        auto* rb = o->AddComponent<engine::Rigidbody>();
        rb->setIsKinematic(kinematic);
        rb->setUseGravity(gravity);
        return rb;
    }
};

}  // namespace physics_test
