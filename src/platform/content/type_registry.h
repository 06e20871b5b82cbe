#pragma once
// Type registry: every component, data asset and serialised struct type by name, with its
// serialised fields and its bindable methods. Serves loading, Instantiate, designer-bound
// events and animation events. A type registers itself beside its class:
//
//   // in the header:  static void Reflect(engine::TypeBuilder<ToyConveyerBelt>& t);
//   // in the .cpp:
//   ENGINE_REGISTER_TYPE(ToyConveyerBelt, "ToyConveyerBelt");
//   void ToyConveyerBelt::Reflect(engine::TypeBuilder<ToyConveyerBelt>& t) {
//       t.Base<ConveyerBelt>().Field("m_moveSpeed", &ToyConveyerBelt::m_moveSpeed).Method("Stop", &ToyConveyerBelt::Stop);
//   }
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/content/field_range.h"
#include "platform/content/method_arg.h"
#include "platform/scene/component.h"
#include "platform/scene/data_asset.h"
#include "platform/scene/object.h"

namespace engine {

class CopyContext;
class LoadContext;
class TypeInfo;

// What a type's Reflect lists; every call returns the builder, so they chain.
template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(&info) {}
    template <class B> TypeBuilder& Base();                                          // fields and methods of B apply to T too
    template <class C, class F> TypeBuilder& Field(std::string name, F C::*member);  // a serialised field
    template <class C, class F> TypeBuilder& Field(std::string name, F C::*member, FieldRange range);  // a number (or vector, array of them) with its range
    TypeBuilder& Validate(std::function<void(const T&, LoadContext&)> check);        // a rule between fields: check reports each problem with ctx.Error
    template <class C> TypeBuilder& Method(std::string name, void (C::*m)());        // bindable, no argument
    template <class C, class A> TypeBuilder& Method(std::string name, void (C::*m)(A));  // bindable, one argument
    TypeInfo& info() { return *m_info; }

private:
    static T* Cast(Object* o);
    template <class Arg> static Arg ConvertArg(const MethodArg& a);
    TypeInfo* m_info;
};

// Registers Type under Name at start-up (the executable links libraries whole).
#define ENGINE_REGISTER_TYPE(Type, Name) \
    static const bool ENGINE_CONCAT(s_typeRegistered_, __LINE__) = ::engine::TypeRegistry::Get().Add<Type>(Name)

// Every registered type, by name and by C++ type.
class TypeRegistry {
public:
    static TypeRegistry& Get();
    const TypeInfo* Find(std::string_view name) const;       // by registered name
    const TypeInfo* Find(std::type_index type) const;        // by C++ type
    const TypeInfo* FindFor(const Object& object) const;     // the object's most derived registered type
    std::vector<const TypeInfo*> All() const;
    template <class T> bool Add(std::string name);           // calls T::Reflect
    TypeInfo& Create(std::string name, std::type_index type);

private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> m_byName;
    std::unordered_map<std::type_index, TypeInfo*> m_byType;
};

// What the registry holds for a type.
struct FieldInfo {
    std::string name;
    std::optional<FieldRange> range;  // the values the loader accepts, when the field has a sensible range
    std::function<void(void* owner, const nlohmann::json& value, LoadContext& ctx)> read;  // reports problems to ctx
    std::function<void(const void* source, void* target, CopyContext& ctx)> copy;
};

struct MethodInfo {
    std::string name;
    std::function<void(Object* target, const MethodArg& arg)> invoke;  // target is of the owning type
};

enum class TypeKind { Component, Asset, Struct };

class TypeInfo {
public:
    std::string name;
    TypeKind kind = TypeKind::Struct;
    std::type_index type = typeid(void);
    std::type_index baseType = typeid(void);
    std::function<std::unique_ptr<Object>()> create;    // components and assets; empty when abstract
    std::function<void*(Object*)> fromObject;           // Object* -> this type (null when it is not one)
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Rules between fields, run by the loader once a loaded object's fields are read (each problem reported to ctx).
    std::vector<std::function<void(const void* object, LoadContext& ctx)>> validators;

    const TypeInfo* base() const;                                   // registered base, or null
    bool IsA(const TypeInfo* other) const;                          // this or a base is other
    const FieldInfo* FindField(std::string_view n, const TypeInfo** owner = nullptr) const;  // searches bases
    const MethodInfo* FindMethod(std::string_view n, const TypeInfo** owner = nullptr) const;
    void ForEachField(const std::function<void(const TypeInfo& owner, const FieldInfo&)>& visit) const;  // bases first
};

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)

#include "platform/content/detail/type_builder.h"  // the builder's template bodies
