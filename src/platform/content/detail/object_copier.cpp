/*
 * Duplicates an object tree in two passes, then links the result into the running world as a
 * separate step. The first pass recreates the hierarchy and its components, recording each
 * original and its copy in the CopyContext and in a pair list. The second walks that list and
 * copies the registered fields through the same context. CopyTree comes before Place, which takes
 * ownership of the tree and activates it.
 */
#include "platform/content/detail/object_copier.h"

#include <vector>

#include "platform/content/type_registry.h"
#include "platform/runtime/pool_allocator.h"
#include "platform/runtime/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/detail/scene_link.h"
#include "platform/scene/detail/world.h"
#include "platform/scene/scene.h"

namespace engine {
namespace {

struct Pair {
    const Component* original;
    Component* copy;
    const TypeInfo* info;
};
using PairList = std::vector<Pair, PoolAllocator<Pair>>;

// Recurses depth first, one call per object. A component left out here gets neither a context
// entry nor a pair, so the field pass never touches it.
std::unique_ptr<SceneObject> CopyStructure(const SceneObject* src, CopyContext& ctx, PairList& pairs) {
    auto dst = SceneLink::CreateDetached(src->name());
    dst->setTag(src->tag());
    dst->setLayer(src->layer());
    if (!src->activeSelf()) dst->SetActive(false);
    Transform* st = src->transform();
    Transform* dt = dst->transform();
    dt->setLocalPosition(st->localPosition());
    dt->setLocalRotation(st->localRotation());
    dt->setLocalScale(st->localScale());
    ctx.Map(src, dst.get());
    ctx.Map(st, dt);
    for (const auto& c : src->components()) {
        // The detached object already has its own transform, filled in above; creating another
        // from the list would duplicate it.
        if (c.get() == st || c->IsDestroyed()) continue;
        const TypeInfo* info = TypeRegistry::Get().FindFor(*c);
        if (!info || !info->create) {
            Log::Warning("Instantiate: a component of \"{}\" has no registered type and is not copied", src->name());
            continue;
        }
        std::unique_ptr<Object> made = info->create();
        auto* comp = static_cast<Component*>(made.release());
        SceneLink::AttachComponent(dst.get(), std::unique_ptr<Component>(comp));
        // A switched-off behaviour stays off in the copy (the detached copy runs nothing yet).
        if (auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled()) static_cast<Behaviour*>(comp)->setEnabled(false);
        ctx.Map(c.get(), comp);
        pairs.push_back({c.get(), comp, info});
    }
    for (const auto& child : src->children()) SceneLink::AdoptChild(dst.get(), CopyStructure(child.get(), ctx, pairs));
    return dst;
}

}  // namespace

std::unique_ptr<SceneObject> ObjectCopier::CopyTree(const SceneObject* original, CopyContext& ctx) {
    PairList pairs;
    auto root = CopyStructure(original, ctx, pairs);
    // Field values second: every copy exists, so internal references can be redirected.
    for (const Pair& p : pairs) {
        p.info->ForEachField([&](const TypeInfo& owner, const FieldInfo& field) {
            // fromObject takes a mutable Object, hence the const_cast. The address goes through
            // the owner's fromObject because a field's accessor casts it straight back from void
            // to the type that registered the field.
            Object* src = const_cast<Component*>(p.original);
            field.copy(owner.fromObject(src), owner.fromObject(p.copy), ctx);
        });
    }
    return root;
}

SceneObject* ObjectCopier::Place(std::unique_ptr<SceneObject> copy, Transform* parent, const glm::vec3* position, const glm::quat* rotation) {
    // Taken before the move below empties the unique_ptr; the new parent or scene then keeps the
    // object alive.
    SceneObject* o = copy.get();
    if (parent && SceneLink::TornDown(parent->gameObject())) parent = nullptr;
    if (parent) {
        SceneLink::AdoptChild(parent->gameObject(), std::move(copy));
    } else {
        World& w = World::Get();
        Scene* scene = w.activeScene() ? w.activeScene() : w.CreateScene("Untitled");
        SceneLink::SetScene(o, scene);
        SceneLink::Roots(scene).push_back(std::move(copy));
    }
    // The pose counts only when both parts are given; one alone is ignored. It is set after
    // linking, so the parent is already in place.
    if (position && rotation) o->transform()->SetPositionAndRotation(*position, *rotation);
    else SceneLink::MarkChanged(o->transform());
    // Comes last so that whatever activation starts sees the final parent, scene and pose.
    SceneLink::RefreshActiveState(o);
    return o;
}

}  // namespace engine
