/*
 * Gives each object its id and the shared handle through which every Ref finds it.
 */
#include "platform/scene/object.h"

namespace engine {
namespace {
int g_nextInstanceId = 1;
}

Object::Object() : m_instanceId(g_nextInstanceId++), m_handle(std::make_shared<ObjectHandle>()) {
    m_handle->object = this;
}

Object::~Object() { m_handle->object = nullptr; }

}  // namespace engine
