/*
 * Keeps a TypeInfo for each registered type, found by name or by C++ type, and answers questions
 * about inheritance, fields and methods. A TypeInfo stores its base as a type_index, which base()
 * looks up in the registry on each call; the other queries climb that chain.
 */
#include "platform/content/type_registry.h"

#include <algorithm>

#include "platform/runtime/log.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

TypeInfo& TypeRegistry::Create(std::string name, std::type_index type) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = type;
    TypeInfo* raw = info.get();
    // The name map owns the entry and the type map borrows it; being on the heap, its address
    // stays put when either map grows.
    m_byName[name] = std::move(info);
    m_byType[type] = raw;
    return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto it = m_byName.find(std::string(name));
    return it == m_byName.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = m_byType.find(type);
    return it == m_byType.end() ? nullptr : it->second;
}

// typeid of a polymorphic object gives its run-time class; if that class is not registered the
// result is null, not its nearest base.
const TypeInfo* TypeRegistry::FindFor(const Object& object) const { return Find(std::type_index(typeid(object))); }

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : m_byName) out.push_back(info.get());
    std::sort(out.begin(), out.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
    return out;
}

const TypeInfo* TypeInfo::base() const {
    if (baseType == std::type_index(typeid(void))) return nullptr;
    return TypeRegistry::Get().Find(baseType);
}

bool TypeInfo::IsA(const TypeInfo* other) const {
    for (const TypeInfo* t = this; t; t = t->base())
        if (t == other) return true;
    return false;
}

// Starts at the type itself, so a field hides one of the same name in a base. owner gets the
// declaring type and stays untouched when nothing is found.
const FieldInfo* TypeInfo::FindField(std::string_view n, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& f : t->fields)
            if (f.name == n) {
                if (owner) *owner = t;
                return &f;
            }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n, const TypeInfo** owner) const {
    for (const TypeInfo* t = this; t; t = t->base())
        for (const auto& m : t->methods)
            if (m.name == n) {
                if (owner) *owner = t;
                return &m;
            }
    return nullptr;
}

void TypeInfo::ForEachField(const std::function<void(const TypeInfo& owner, const FieldInfo&)>& visit) const {
    // A base field hidden from FindField is still visited here; owner tells the two apart.
    if (const TypeInfo* b = base()) b->ForEachField(visit);  // bases first
    for (const auto& f : fields) visit(*this, f);
}

}  // namespace engine
