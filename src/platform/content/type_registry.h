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

class LoadContext;
class CopyContext;
class Component;
class DataAsset;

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

template <class T> class TypeBuilder;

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

}  // namespace engine

#include "platform/content/field_codec.h"

namespace engine {

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : m_info(&info) {}

    template <class B> TypeBuilder& Base() {  // fields and methods of B apply to T too
        static_assert(std::is_base_of_v<B, T>);
        m_info->baseType = typeid(B);
        return *this;
    }

    template <class C, class F> TypeBuilder& Field(std::string name, F C::*member) {  // a serialised field
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.read = [member, name](void* owner, const nlohmann::json& v, LoadContext& ctx) {
            FieldCodec<F>::Read(v, static_cast<T*>(owner)->*member, ctx);
        };
        f.copy = [member](const void* src, void* dst, CopyContext& ctx) {
            FieldCodec<F>::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, ctx);
        };
        m_info->fields.push_back(std::move(f));
        return *this;
    }

    template <class C, class F> TypeBuilder& Field(std::string name, F C::*member, FieldRange range) {  // a number (or vector, array of them) with its range
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo f;
        f.name = name;
        f.range = range;
        f.read = [member, range](void* owner, const nlohmann::json& v, LoadContext& ctx) {
            F value = static_cast<T*>(owner)->*member;
            if (!ReadRanged(v, value, range, ctx)) return;
            static_cast<T*>(owner)->*member = std::move(value);
        };
        f.copy = [member](const void* src, void* dst, CopyContext& ctx) {
            FieldCodec<F>::Copy(static_cast<const T*>(src)->*member, static_cast<T*>(dst)->*member, ctx);
        };
        m_info->fields.push_back(std::move(f));
        return *this;
    }

    // A rule between fields: check(object, ctx) reports each problem with ctx.Error.
    TypeBuilder& Validate(std::function<void(const T&, LoadContext&)> check) {
        m_info->validators.push_back([check](const void* o, LoadContext& ctx) { check(*static_cast<const T*>(o), ctx); });
        return *this;
    }

    template <class C> TypeBuilder& Method(std::string name, void (C::*m)()) {  // bindable, no argument
        m_info->methods.push_back({std::move(name), [m](Object* o, const MethodArg&) { (Cast(o)->*m)(); }});
        return *this;
    }

    template <class C, class A> TypeBuilder& Method(std::string name, void (C::*m)(A)) {  // bindable, one argument
        using Arg = std::decay_t<A>;
        m_info->methods.push_back({std::move(name), [m](Object* o, const MethodArg& arg) {
            (Cast(o)->*m)(ConvertArg<Arg>(arg));
        }});
        return *this;
    }

    TypeInfo& info() { return *m_info; }

private:
    static T* Cast(Object* o) {
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(o);
        else return nullptr;
    }
    template <class Arg> static Arg ConvertArg(const MethodArg& a) {
        if constexpr (std::is_same_v<Arg, std::string>) {
            if (auto* s = std::get_if<std::string>(&a)) return *s;
            return {};
        } else if constexpr (std::is_same_v<Arg, bool>) {
            if (auto* b = std::get_if<bool>(&a)) return *b;
            if (auto* i = std::get_if<int>(&a)) return *i != 0;
            return false;
        } else if constexpr (std::is_arithmetic_v<Arg> || std::is_enum_v<Arg>) {
            if (auto* i = std::get_if<int>(&a)) return static_cast<Arg>(*i);
            if (auto* f = std::get_if<float>(&a)) return static_cast<Arg>(*f);
            if (auto* b = std::get_if<bool>(&a)) return static_cast<Arg>(*b);
            return Arg{};
        } else {
            return Arg{};
        }
    }
    TypeInfo* m_info;
};

template <class T>
bool TypeRegistry::Add(std::string name) {
    TypeInfo& info = Create(std::move(name), typeid(T));
    if constexpr (std::is_base_of_v<Component, T>) info.kind = TypeKind::Component;
    else if constexpr (std::is_base_of_v<DataAsset, T>) info.kind = TypeKind::Asset;
    else info.kind = TypeKind::Struct;
    if constexpr (std::is_base_of_v<Object, T>) {
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
        info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    }
    TypeBuilder<T> builder(info);
    if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
    return true;
}

}  // namespace engine

#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Registers Type under Name at start-up (the executable links libraries whole).
#define ENGINE_REGISTER_TYPE(Type, Name) \
    static const bool ENGINE_CONCAT(s_typeRegistered_, __LINE__) = ::engine::TypeRegistry::Get().Add<Type>(Name)
