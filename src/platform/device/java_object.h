#pragma once
// JavaObject: a handle to an object on the Java side of the Android bridge, and JavaValue, what
// crosses the bridge. On the desktop an emulation answers the calls (android_names.h lists what it knows).
//   JavaObject view = activity.Get<JavaObject>("mPlayerView");
//   bool done = view.Call<bool>("performHapticFeedback", 1);
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

class JavaObject;
using JavaValue = std::variant<std::monostate, bool, int, long long, float, double, std::string, JavaObject>;

class JavaObject {
public:
    JavaObject() = default;                         // the null object
    JavaObject(std::string className, int id) : m_className(std::move(className)), m_id(id) {}
    bool isNull() const { return m_id == 0; }
    const std::string& className() const { return m_className; }
    int id() const { return m_id; }

    template <class T> T Get(const std::string& field) const;                                 // instance field
    template <class R = void, class... A> R Call(const std::string& method, const A&... args) const;  // instance method

    JavaValue GetValue(const std::string& field) const;                                       // untyped forms of the above
    JavaValue CallValue(const std::string& method, const std::vector<JavaValue>& args) const;

    friend bool operator==(const JavaObject& a, const JavaObject& b) { return a.m_id == b.m_id && a.m_className == b.m_className; }

private:
    std::string m_className;
    int m_id = 0;
};

// Arguments: what a call may pass.
inline JavaValue ToJava(bool v) { return v; }
inline JavaValue ToJava(int v) { return v; }
inline JavaValue ToJava(long long v) { return v; }
inline JavaValue ToJava(float v) { return v; }
inline JavaValue ToJava(double v) { return v; }
inline JavaValue ToJava(const char* v) { return std::string(v ? v : ""); }
inline JavaValue ToJava(const std::string& v) { return v; }
inline JavaValue ToJava(const JavaObject& v) { return v; }

// An answer as T; a neutral T (0, false, "", null object) when it holds something else.
template <class T> T JavaValueAs(const JavaValue& v) {
    if constexpr (std::is_void_v<T>) {
        return;
    } else {
        if (const T* p = std::get_if<T>(&v)) return *p;
        return T{};
    }
}

template <class T> T JavaObject::Get(const std::string& field) const { return JavaValueAs<T>(GetValue(field)); }

template <class R, class... A> R JavaObject::Call(const std::string& method, const A&... args) const {
    return JavaValueAs<R>(CallValue(method, std::vector<JavaValue>{ToJava(args)...}));
}

}  // namespace engine
