/*
 * Turns a type's C++ members into type-erased entries of its TypeInfo, so content can read, copy,
 * validate and call them without knowing the type. Add creates the entry, fills in its kind and
 * factories, then hands a TypeBuilder to the type's Reflect, whose calls append fields, validators
 * and methods. The stored lambdas take void or Object pointers and cast back to T, so callers must
 * pass an address obtained for that same T.
 */
#pragma once
// The template bodies of TypeBuilder and TypeRegistry::Add (included by type_registry.h).
#include <memory>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/content/field_codec.h"
#include "platform/content/type_registry.h"

namespace engine {

// Records a single base; a second call replaces the first.
template <class T>
template <class B>
TypeBuilder<T>& TypeBuilder<T>::Base() {
    static_assert(std::is_base_of_v<B, T>);
    m_info->baseType = typeid(B);
    return *this;
}

// The member may be declared in a base C, but the owner pointer is always cast to T. The codec
// reads directly into the live member, so what a failed read leaves there is up to the codec.
template <class T>
template <class C, class F>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, F C::*member) {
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

// Unlike the plain overload, this reads into a temporary that starts as the current value and
// stores it only on success, so a rejected value leaves the member unchanged. Copying does not
// check the range again.
template <class T>
template <class C, class F>
TypeBuilder<T>& TypeBuilder<T>::Field(std::string name, F C::*member, FieldRange range) {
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

// Checks are appended, so a type may have several; each gets the object as const and reports
// through the context.
template <class T>
TypeBuilder<T>& TypeBuilder<T>::Validate(std::function<void(const T&, LoadContext&)> check) {
    m_info->validators.push_back([check](const void* o, LoadContext& ctx) { check(*static_cast<const T*>(o), ctx); });
    return *this;
}

template <class T>
template <class C>
TypeBuilder<T>& TypeBuilder<T>::Method(std::string name, void (C::*m)()) {
    m_info->methods.push_back({std::move(name), [m](Object* o, const MethodArg&) { (Cast(o)->*m)(); }});
    return *this;
}

// The argument is converted to the decayed parameter type, so a const std::string& parameter
// receives a temporary string. A non-const reference parameter would not compile.
template <class T>
template <class C, class A>
TypeBuilder<T>& TypeBuilder<T>::Method(std::string name, void (C::*m)(A)) {
    using Arg = std::decay_t<A>;
    m_info->methods.push_back({std::move(name), [m](Object* o, const MethodArg& arg) {
        (Cast(o)->*m)(ConvertArg<Arg>(arg));
    }});
    return *this;
}

// Unchecked: the object must really be a T. The constexpr test keeps the static_cast from being
// compiled for types outside the Object hierarchy, where it would be ill-formed.
template <class T>
T* TypeBuilder<T>::Cast(Object* o) {
    if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(o);
    else return nullptr;
}

// A mismatch never fails; it yields an empty or zero value. For an int parameter, 2.7 becomes 2,
// true becomes 1 and a text becomes 0. A bool parameter takes a bool or an int, so 3 gives true,
// while a float gives false.
template <class T>
template <class Arg>
Arg TypeBuilder<T>::ConvertArg(const MethodArg& a) {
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

template <class T>
bool TypeRegistry::Add(std::string name) {
    TypeInfo& info = Create(std::move(name), typeid(T));
    if constexpr (std::is_base_of_v<Component, T>) info.kind = TypeKind::Component;
    else if constexpr (std::is_base_of_v<DataAsset, T>) info.kind = TypeKind::Asset;
    else info.kind = TypeKind::Struct;
    if constexpr (std::is_base_of_v<Object, T>) {
        // An abstract type, or one without a default constructor, gets no create function, which
        // ObjectCopier checks for before copying a component. It still gets fromObject, so fields
        // registered on an abstract base stay reachable.
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
            info.create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
        // dynamic_cast yields the exact T address that the field lambdas cast back to, or null
        // when the object is not a T.
        info.fromObject = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
    }
    TypeBuilder<T> builder(info);
    // A type without a matching Reflect is still registered, just without fields, methods or
    // validators.
    if constexpr (requires { T::Reflect(builder); }) T::Reflect(builder);
    return true;
}

}  // namespace engine
