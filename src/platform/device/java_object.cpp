#include "platform/device/java_object.h"

#include "platform/device/detail/android_emulation.h"

namespace engine {

// Both untyped forms hand this object to the emulation, which also deals with null objects; the
// typed templates convert the answers.
JavaValue JavaObject::GetValue(const std::string& field) const { return AndroidEmulation::Get(*this, field); }

JavaValue JavaObject::CallValue(const std::string& method, const std::vector<JavaValue>& args) const {
    return AndroidEmulation::Call(*this, method, args);
}

}  // namespace engine
