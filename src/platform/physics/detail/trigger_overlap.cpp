#include "platform/physics/detail/trigger_overlap.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

namespace engine {
namespace {

// "Apart" needs a gap this much beyond the margins (world units): GJK's distance is good to about
// 1e-4 of itself plus rounding, and the band keeps the answer well clear of that.
constexpr btScalar kBand = 2e-3f;
// "Overlap" needs the cores to meet this deeply (world units): GJK slips mostly near touching.
constexpr btScalar kDepth = 0.02f;
// Rounds of projecting between the two cores; most clear overlaps show in the first one.
constexpr int kProjections = 4;
// Cross-product axes shorter than this (nearly parallel edges) are skipped: the rounding of their
// gap, divided by their length, could grow past the band.
constexpr btScalar kMinCrossLength2 = 1e-3f;

// A core as a box: a sphere's is a point, a capsule's a segment along its up axis, both boxes with
// zero extents. GJK sees the same cores (the shapes' support points without margin).
struct Core {
    btVector3 half;
    btScalar margin = 0;
};

bool CoreOf(const btConvexShape* s, Core& core) {
    switch (s->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE: {
            const auto* box = static_cast<const btBoxShape*>(s);
            core = {box->getHalfExtentsWithoutMargin(), box->getMargin()};
            return true;
        }
        case SPHERE_SHAPE_PROXYTYPE: core = {btVector3(0, 0, 0), s->getMargin()}; return true;
        case CAPSULE_SHAPE_PROXYTYPE: {
            const auto* capsule = static_cast<const btCapsuleShape*>(s);
            if (capsule->getRadius() != capsule->getMargin()) return false;  // then its core is more than the segment
            btVector3 half(0, 0, 0);
            half[capsule->getUpAxis()] = capsule->getHalfHeight();
            core = {half, capsule->getMargin()};
            return true;
        }
        default: return false;
    }
}

btVector3 Clamp(const btVector3& v, const btVector3& h) {
    return btVector3(std::clamp(v.x(), -h.x(), h.x()), std::clamp(v.y(), -h.y(), h.y()), std::clamp(v.z(), -h.z(), h.z()));
}

btVector3 Abs(const btVector3& v) { return btVector3(btFabs(v.x()), btFabs(v.y()), btFabs(v.z())); }

// How far x lies inside the box +-h (negative: outside).
btScalar Inside(const btVector3& x, const btVector3& h) {
    const btVector3 room = h - Abs(x);
    return std::min(room.x(), std::min(room.y(), room.z()));
}

// The trigger's core is the box +-ht at the origin; the other's is the box +-hs at c with the given
// axes (columns). Along an axis n the cores leave a gap of at least gap / |n| between them.
struct CorePair {
    btVector3 ht, hs, c;
    btMatrix3x3 axes;
    btScalar Gap(const btVector3& n) const { return btFabs(n.dot(c)) - Abs(n).dot(ht) - Abs(n * axes).dot(hs); }
};

enum class Overlap { No, Yes, Unknown };

// GJK decides on the shapes' cores and the margins are added after: the penetration depth is not
// needed, and the depth solver fails now and then for a shape deep inside another (a toy in the
// middle of a belt's volume), which made a resting item look as if it had left.
Overlap ConvexOverlap(const btConvexShape* a, const btTransform& ta, const btConvexShape* b, const btTransform& tb) {
    btGjkEpaSolver2::sResults r;
    // The solver works in a's frame, so its start direction (towards b's centre) is given there:
    // given in world axes it pointed elsewhere for a turned trigger, and from such a start the
    // solver now and then stopped early and called meeting shapes apart.
    if (btGjkEpaSolver2::Distance(a, ta, b, tb, ta.invXform(tb.getOrigin()), r))
        return r.distance < a->getMargin() + b->getMargin() ? Overlap::Yes : Overlap::No;
    return r.status == btGjkEpaSolver2::sResults::Penetrating ? Overlap::Yes : Overlap::Unknown;
}

// GJK's answer without running it, for a box against a box, sphere or capsule whose cores are
// clearly apart or meet deeply; Unknown otherwise. Works in the box's frame. GJK's distance never
// falls short of the true one (it is the length of a point of the cores' difference), but it may
// overshoot a little near touching. So "apart" is given where a separating axis leaves a gap beyond
// the margins, which GJK then finds too, and "overlap" only where the cores meet deeply, which GJK
// finds too. The rest stays GJK's.
Overlap BoxOverlapQuick(const btBoxShape* box, const btTransform& tb, const Core& core, const btTransform& to) {
    // A point inside one core by a and inside the other by b puts a ball of radius a + b inside the
    // cores' difference. Tried: the other's centre (the usual answer, before the rest of the frame
    // change), then points found by projecting back and forth between the cores (which also give
    // the direction for the gap below).
    const btVector3& ht = box->getHalfExtentsWithoutMargin();
    auto deep = [&](const btVector3& x, const btVector3& local) {
        const btScalar a = Inside(x, ht), b = Inside(local, core.half);
        return a >= 0 && b >= 0 && a + b >= kDepth;
    };
    const btVector3 c = (to.getOrigin() - tb.getOrigin()) * tb.getBasis();
    if (deep(c, btVector3(0, 0, 0))) return Overlap::Yes;
    const CorePair pair{ht, core.half, c, tb.getBasis().transposeTimes(to.getBasis())};
    if (const int k = core.half.maxAxis(); core.half[k] > 0 && core.half[(k + 1) % 3] == 0 && core.half[(k + 2) % 3] == 0) {
        const btVector3 end = pair.axes.getColumn(k) * core.half[k];  // a segment: its ends too
        if (deep(pair.c + end, core.half) || deep(pair.c - end, -core.half)) return Overlap::Yes;
    }
    btVector3 p, q = pair.c;
    btScalar d2 = 0;
    for (int i = 0; i < kProjections; ++i) {
        p = Clamp(q, pair.ht);
        const btVector3 local = (p - pair.c) * pair.axes;
        if (deep(p, local)) return Overlap::Yes;
        const btVector3 held = Clamp(local, pair.hs);
        q = pair.c + pair.axes * held;
        if (deep(q, held)) return Overlap::Yes;
        const btScalar last = d2;
        d2 = (q - p).length2();
        if (d2 == 0 || (i > 0 && d2 >= last)) break;  // met, or no nearer: the points have settled
    }

    const btScalar outer = box->getMargin() + core.margin + kBand, outer2 = outer * outer;
    auto apart = [&](const btVector3& n) {
        const btScalar g = pair.Gap(n);
        return g > 0 && g * g >= outer2 * n.length2();
    };
    if (d2 > 0 && apart(q - p)) return Overlap::No;
    for (int i = 0; i < 3; ++i) {
        btVector3 e(0, 0, 0);
        e[i] = 1;
        if (apart(e) || apart(pair.axes.getColumn(i))) return Overlap::No;
    }
    for (int i = 0; i < 3; ++i) {
        btVector3 e(0, 0, 0);
        e[i] = 1;
        for (int j = 0; j < 3; ++j) {
            const btVector3 n = e.cross(pair.axes.getColumn(j));
            if (n.length2() >= kMinCrossLength2 && apart(n)) return Overlap::No;
        }
    }
    return Overlap::Unknown;
}

// Whether the shapes' bounding boxes meet (margins included); when not, the shapes are apart.
bool BoxesOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b, const btTransform& tb) {
    btVector3 loA, hiA, loB, hiB;
    a->getAabb(ta, loA, hiA);
    b->getAabb(tb, loB, hiB);
    return TestAabbAgainstAabb2(loA, hiA, loB, hiB);
}

// Whether a shape's bounding box, in a box trigger's frame, lies wholly inside the trigger's core:
// then the cores meet, which is what GJK would find. Items resting deep in a belt's volume are the
// usual case. The small inset keeps rounding of the frame change on the safe
// side: a shape near the core's faces goes on to the other tests.
bool InsideBoxCore(const btCollisionShape* ts, const btTransform& tx, const btCollisionShape* os, const btTransform& ox) {
    if (ts->getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    constexpr btScalar kInset = 1e-3f;
    const btVector3 h = static_cast<const btBoxShape*>(ts)->getHalfExtentsWithoutMargin() - btVector3(kInset, kInset, kInset);
    btVector3 lo, hi;
    os->getAabb(tx.inverseTimes(ox), lo, hi);
    return lo.x() > -h.x() && lo.y() > -h.y() && lo.z() > -h.z() && hi.x() < h.x() && hi.y() < h.y() && hi.z() < h.z();
}

// One convex part of the other object against the trigger, cheapest test first.
Overlap PartOverlap(const btConvexShape* ts, const btTransform& tx, const btConvexShape* os, const btTransform& ox) {
    const auto* box = ts->getShapeType() == BOX_SHAPE_PROXYTYPE ? static_cast<const btBoxShape*>(ts) : nullptr;
    Core core;
    const bool quick = box && CoreOf(os, core);
    // With a margin this thick the quick test answers "overlap" wherever the inside-core shortcut
    // would (that needs the centre inside the core by more than the margin), and "apart" only where
    // the bounding boxes would too or GJK would: so it goes first, and the rest only when it cannot tell.
    if (quick && core.margin >= kDepth) {
        const Overlap r = BoxOverlapQuick(box, tx, core, ox);
        if (r != Overlap::Unknown) return r;
        return BoxesOverlap(ts, tx, os, ox) ? ConvexOverlap(ts, tx, os, ox) : Overlap::No;
    }
    if (!BoxesOverlap(ts, tx, os, ox)) return Overlap::No;
    if (InsideBoxCore(ts, tx, os, ox)) return Overlap::Yes;
    if (quick) {
        const Overlap r = BoxOverlapQuick(box, tx, core, ox);
        if (r != Overlap::Unknown) return r;
    }
    return ConvexOverlap(ts, tx, os, ox);
}

}  // namespace

btScalar TriggerHits::addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                                      int) {
    if (cp.getDistance() >= 0.0f) return 0;
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == trigger ? w1 : w0;
    if (std::find(children.begin(), children.end(), other->m_index) == children.end()) children.push_back(other->m_index);
    return 0;
}

bool ConvexHits(const btCollisionObject* trigger, const btCollisionObject* other, std::vector<int>& children) {
    const btCollisionShape* ts = trigger->getCollisionShape();
    const btCollisionShape* os = other->getCollisionShape();
    if (!ts->isConvex()) return false;
    const btTransform& tx = trigger->getWorldTransform();
    const auto* tc = static_cast<const btConvexShape*>(ts);
    if (os->isConvex()) {
        const Overlap r = PartOverlap(tc, tx, static_cast<const btConvexShape*>(os), other->getWorldTransform());
        if (r == Overlap::Yes) children.push_back(0);
        return r != Overlap::Unknown;
    }
    if (!os->isCompound()) return false;
    const auto* compound = static_cast<const btCompoundShape*>(os);
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (!compound->getChildShape(i)->isConvex()) return false;
    for (int i = 0; i < compound->getNumChildShapes(); ++i) {
        const auto* child = static_cast<const btConvexShape*>(compound->getChildShape(i));
        const Overlap r = PartOverlap(tc, tx, child, other->getWorldTransform() * compound->getChildTransform(i));
        if (r == Overlap::Unknown) return false;
        if (r == Overlap::Yes) children.push_back(i);
    }
    return true;
}

}  // namespace engine
