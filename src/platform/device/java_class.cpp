/*
 * Passes static reads and calls to the emulation, or answers with an empty value when the class is
 * unknown.
 */
#include "platform/device/java_class.h"

#include "platform/device/detail/android_emulation.h"
#include "platform/runtime/log.h"

namespace engine {

// m_known is computed from m_name, not from the moved-from parameter, so m_name must stay declared
// first.
JavaClass::JavaClass(std::string name) : m_name(std::move(name)), m_known(AndroidEmulation::KnowsClass(m_name)) {
    if (!m_known) Log::Warning("Java bridge: class \"{}\" is not emulated on the desktop; its calls answer null", m_name);
}

JavaValue JavaClass::GetStaticValue(const std::string& field) const {
    return m_known ? AndroidEmulation::GetStatic(m_name, field) : JavaValue{};
}

JavaValue JavaClass::CallStaticValue(const std::string& method, const std::vector<JavaValue>& args) const {
    return m_known ? AndroidEmulation::CallStatic(m_name, method, args) : JavaValue{};
}

}  // namespace engine
