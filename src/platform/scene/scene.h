#pragma once
// Scene: a named set of root objects. The world keeps the loaded scenes in load order.
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/object_list.h"

namespace engine {

class SceneObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    enum class Kind { Normal, Survivors, Templates };  // survivors: objects kept across single loads

    Scene(std::string name, Kind kind);
    ~Scene();
    const std::string& name() const { return m_name; }
    Kind kind() const { return m_kind; }
    bool isLoaded() const { return m_loaded; }
    std::vector<SceneObject*> GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(m_roots.size()); }

private:
    friend class SceneLink;
    friend class SceneObject;
    friend class Transform;
    friend class World;
    ObjectList& roots() { return m_roots; }  // owned here
    void setLoaded(bool loaded);

    bool m_pendingUnload = false;
    std::string m_name;
    Kind m_kind;
    bool m_loaded = true;
    ObjectList m_roots;
};

}  // namespace engine
