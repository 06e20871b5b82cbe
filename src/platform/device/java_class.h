#pragma once
// JavaClass: a Java class seen through the Android bridge (static fields and methods).
//   int key = JavaClass("android.view.HapticFeedbackConstants").GetStatic<int>("VIRTUAL_KEY");
// A class the desktop emulation does not know gives one warning line when named; its calls
// then answer neutrally (0, false, "", null object) without further lines.
#include <string>
#include <vector>

#include "platform/device/java_object.h"

namespace engine {

class JavaClass {
public:
    explicit JavaClass(std::string name);
    const std::string& name() const { return m_name; }
    bool known() const { return m_known; }  // the emulation answers for this class

    template <class T> T GetStatic(const std::string& field) const { return JavaValueAs<T>(GetStaticValue(field)); }
    template <class R = void, class... A> R CallStatic(const std::string& method, const A&... args) const {
        return JavaValueAs<R>(CallStaticValue(method, std::vector<JavaValue>{ToJava(args)...}));
    }

    JavaValue GetStaticValue(const std::string& field) const;  // untyped forms of the above
    JavaValue CallStaticValue(const std::string& method, const std::vector<JavaValue>& args) const;

private:
    std::string m_name;
    bool m_known;
};

}  // namespace engine
