#pragma once
// AndroidEmulation: the desktop's answers to the Android bridge, for exactly the classes, fields
// and methods of android_names.h. Anything else: one warning line and a neutral answer.
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/java_object.h"

namespace engine {

class AndroidEmulation {
public:
    static bool KnowsClass(std::string_view name);
    static JavaValue GetStatic(const std::string& className, const std::string& field);
    static JavaValue CallStatic(const std::string& className, const std::string& method, const std::vector<JavaValue>& args);
    static JavaValue Get(const JavaObject& object, const std::string& field);
    static JavaValue Call(const JavaObject& object, const std::string& method, const std::vector<JavaValue>& args);

    static void Reset();  // forgets the plug-in starts (AndroidPlugin::starts)
};

}  // namespace engine
