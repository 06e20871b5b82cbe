// BulletWorld: kinematic bodies moved by code once per frame.
//
// The simulation derives a kinematic body's velocity from its move over one step. A move made in
// a per-frame hook covers a frame's time, and a frame holds any number of steps (none, one or
// several), so pushing it whole at the next step gives a velocity that depends on the frame rate
// (a toy let go by its belt at 25 frames per second flew off at twice the belt's speed).
//
// Instead the pose at the end of every frame is recorded with its time on the physics clock (the
// steps simulated so far plus the frame loop's unstepped remainder), and each step puts the body
// where that path was one frame earlier than the step's end, interpolated between the recorded
// poses. Every step then sees the velocity the motion really had. The frame of delay covers the
// steps that run before the frame's own moves are known; a longer frame than that runs past the
// last recorded pose, and the path goes on at its last velocity until the next one comes.
// Moves made in FixedUpdate, between frames (tools, tests) or by MovePosition still apply at the
// next step, whole.
#include <algorithm>

#include <LinearMath/btTransformUtil.h>

#include "platform/physics/detail/bullet_math.h"
#include "platform/physics/detail/bullet_world.h"
#include "platform/physics/detail/simulation_link.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace engine {
namespace {
constexpr size_t kMaxPathPoints = 256;       // beyond, the oldest points merge
constexpr double kTimeSlop = 1e-7;           // seconds: closer points are the same moment
constexpr double kMaxRunOn = 0.1;            // seconds the path goes on past its last pose at most

bool SamePose(const PathBuffer::Point& a, const PathBuffer::Point& b) { return a.pose.getOrigin() == b.pose.getOrigin() && a.rotation == b.rotation; }
}  // namespace

const std::vector<BodyProxy*>& BulletWorld::Kinematics() {
    if (m_kinematicsDirty) {
        m_kinematics.clear();
        for (BodyProxy* bp : m_bodies)
            if (!bp->dynamic) m_kinematics.push_back(bp);
        m_kinematicsDirty = false;
    }
    return m_kinematics;
}

void BulletWorld::MarkJumps() {
    for (BodyProxy* bp : Kinematics())
        if (bp->inWorld && !bp->dynamic && bp->transform->changeStamp() != bp->stamp) bp->jump = true;
}

void BulletWorld::CaptureMoves(float leftover, float frameDelta) {
    const double now = m_time + leftover;
    const double since = m_lastCapture < 0.0 ? frameDelta : std::max(0.0, now - m_lastCapture);
    m_lastCapture = now;
    for (BodyProxy* bp : Kinematics()) {
        if (!bp->inWorld || bp->dead || bp->dirty || bp->dynamic || bp->jump) continue;
        Transform* t = bp->transform;
        // Reshaped: the next sync rebuilds it where the transform is.
        const bool moved = t->changeStamp() != bp->stamp && t->lossyScale() == bp->scale;
        if (!moved) {
            if (bp->path.empty()) continue;
            // Held still this frame: the path waits there (one point marks the end of a stay).
            const size_t n = bp->path.size();
            if (n >= 2 && SamePose(bp->path[n - 1], bp->path[n - 2])) {
                bp->path.back().time = now;
            } else {
                PathBuffer::Point stay = bp->path.back();
                stay.time = now;
                bp->path.push_back(stay);
            }
            continue;
        }
        bp->stamp = t->changeStamp();
        const btTransform to = MakeTransform(t->position(), t->rotation()) * bp->offset;
        if (bp->path.empty()) {  // sets off from where the body is, a frame late from now on
            bp->path.push_back(PathBuffer::Point(now - since, bp->body()->getWorldTransform()));
            bp->pathLag = since;
            bp->segmentPassed = false;
        }
        if (now <= bp->path.back().time + kTimeSlop) bp->path.back().SetPose(to);  // no time passed (paused): jump there
        else bp->path.push_back(PathBuffer::Point(now, to));
        if (bp->path.size() > kMaxPathPoints) bp->path.erase_second();
    }
}

void BulletWorld::ReplayPaths(float seconds) {
    m_time += seconds;
    for (BodyProxy* bp : Kinematics()) {
        if (!bp->inWorld || bp->dynamic || bp->path.empty()) continue;
        const double at = m_time - bp->pathLag;
        auto& path = bp->path;
        while (path.size() >= 2 && path[1].time <= at) {
            if (path.size() == 2 || path[2].time > at) {  // the last one passed: its velocity may be needed
                bp->segmentFrom = path[0].pose;
                bp->segmentTo = path[1].pose;
                bp->segmentTime = static_cast<btScalar>(path[1].time - path[0].time);
                bp->segmentPassed = true;
            }
            path.pop_front();
        }
        btTransform pose = path[0].pose;
        if (path.size() >= 2) {
            const double span = path[1].time - path[0].time;
            const auto f = static_cast<btScalar>(std::clamp((at - path[0].time) / span, 0.0, 1.0));
            pose.setOrigin(path[0].pose.getOrigin().lerp(path[1].pose.getOrigin(), f));
            pose.setRotation(path[0].rotation.slerp(path[1].rotation, f));
        } else {
            btVector3 linear(0, 0, 0), angular(0, 0, 0);
            if (bp->segmentPassed) btTransformUtil::calculateVelocity(bp->segmentFrom, bp->segmentTo, bp->segmentTime, linear, angular);
            if (linear.isZero() && angular.isZero()) {
                path.clear();  // arrived and resting: the body is where its transform is
            } else {
                const auto runOn = static_cast<btScalar>(std::min(at - path[0].time, kMaxRunOn));
                btTransformUtil::integrateTransform(path[0].pose, linear, angular, runOn, pose);
            }
        }
        bp->body()->setWorldTransform(pose);  // the step derives the velocity from this move
        MarkMoved(bp);
        bp->trailing = true;
    }
}

bool BulletWorld::FollowBody(Proxy* trigger) {
    BodyProxy* bp = trigger->rigidbody ? SimulationLink::BodyOf(*trigger->rigidbody) : nullptr;
    if (!bp || !bp->trailing || !bp->inWorld) return false;
    // Where the trigger sits relative to the body's transform, applied to where the body is.
    const Transform* bt = bp->transform;
    const Transform* tt = trigger->transform;
    const btTransform bodyNow = bp->body()->getWorldTransform() * bp->offset.inverse();
    if (trigger->followed != bt || trigger->followedStamp != bt->changeStamp() || trigger->followerStamp != tt->changeStamp()) {
        trigger->followRelative = MakeTransform(bt->position(), bt->rotation()).inverse() * MakeTransform(tt->position(), tt->rotation());
        trigger->followed = bt;
        trigger->followedStamp = bt->changeStamp();
        trigger->followerStamp = tt->changeStamp();
    }
    const btTransform xf = bodyNow * trigger->followRelative * trigger->offset;
    trigger->object->setWorldTransform(xf);
    trigger->object->setInterpolationWorldTransform(xf);
    m_world->updateSingleAabb(trigger->object.get());
    return true;
}

void BulletWorld::DropPath(BodyProxy* p) {
    if (!p->path.empty()) p->trailing = true;  // its triggers come back to the transform once more
    p->path.clear();
}

}  // namespace engine
