// The physics trace: the state every body leaves a step in, written so that two runs (two machines,
// two builds) can be compared line by line. The numbers are the shortest text that reads back the
// same float, which is the same on every platform.
#include <fmt/format.h>

#include <iterator>
#include <ostream>
#include <string>

#include "platform/physics/detail/bullet_world.h"
#include "platform/physics/rigidbody.h"

namespace engine {

void BulletWorld::WriteTrace(float dt) {
    std::string text = fmt::format("step {} {}\n", ++m_tracedSteps, dt);
    auto out = std::back_inserter(text);
    for (BodyProxy* bp : m_bodies) {
        if (!bp->inWorld) continue;
        const btRigidBody* body = bp->body();
        const btTransform& xf = body->getWorldTransform();
        const btVector3& p = xf.getOrigin();
        const btQuaternion q = xf.getRotation();
        const btVector3& v = body->getLinearVelocity();
        const btVector3& w = body->getAngularVelocity();
        fmt::format_to(out, "{} {} {} {} {} {} {} {} {} {} {} {} {} {} {}\n", bp->id, p.x(), p.y(), p.z(), q.x(), q.y(), q.z(), q.w(),
                       v.x(), v.y(), v.z(), w.x(), w.y(), w.z(), bp->rigidbody ? bp->rigidbody->name() : std::string("?"));
    }
    m_trace->write(text.data(), static_cast<std::streamsize>(text.size()));
}

}  // namespace engine
