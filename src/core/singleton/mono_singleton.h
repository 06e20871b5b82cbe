#pragma once
// MonoSingleton<T>: base of every manager that exists once. T::Instance() finds the scene's T or
// creates an object carrying one; T's Init() runs once per run, whichever comes first, the lookup or
// the component's own creation. A second T that appears is destroyed at once. While the
// application quits, lookups answer null and create nothing.
//   class GameManager : public TBCore::Utils::MonoSingleton<GameManager> { protected: void Init() override; };
#include <string>
#include <typeinfo>

#include <cxxabi.h>
#include <cstdlib>

#include "core/base_behaviour.h"
#include "core/singleton/singleton_run.h"
#include "platform/scene/object_api.h"
#include "platform/scene/ref.h"

namespace TBCore::Utils {

struct ApplicationQuitting {
    bool quitting = false;
};

template <class T>
class MonoSingleton : public BaseBehaviour {
public:
    static T* Instance();                                // find or create; null while quitting
    static bool HasInstance() { return Fresh().instance.get() != nullptr; }  // without creating one
    static bool IsInitialized() { return Fresh().initialized; }
    virtual bool PerisistBetweenScenes() const { return false; }  // not consulted
    void Touch() {}                                      // T::Instance()->Touch() only forces the instance into being
    bool isTemporaryInstance() const { return m_isTemporaryInstance; }  // created by a lookup, not found in a scene

    void Awake() override;
    void OnApplicationQuit() override { Fresh().quitting.quitting = true; }

protected:
    virtual void Init() = 0;  // the type's one-time set-up

private:
    struct State {
        unsigned run = 0;                  // engine run this state belongs to
        engine::Ref<T> instance;           // s_instance
        bool initialized = false;          // s_isInitialized
        ApplicationQuitting quitting;      // s_isQuitting
        bool creating = false;             // Instance() is adding the component it could not find
    };
    static State& Fresh();                 // this type's state, reset when a new engine run began
    static void InitOnce(T* instance);
    static std::string TypeName();
    bool m_isTemporaryInstance = false;
};

// ---- implementation (templates) ----

template <class T>
typename MonoSingleton<T>::State& MonoSingleton<T>::Fresh() {
    static State s_state;
    if (s_state.run != SingletonRun::current()) {
        s_state = State{};
        s_state.run = SingletonRun::current();
    }
    return s_state;
}

template <class T>
std::string MonoSingleton<T>::TypeName() {
    int status = 0;
    char* text = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
    std::string name = status == 0 && text ? text : typeid(T).name();
    std::free(text);
    std::string dotted;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

template <class T>
void MonoSingleton<T>::InitOnce(T* instance) {
    State& s = Fresh();
    if (s.initialized || !instance) return;
    engine::DontDestroyOnLoad(instance->gameObject());
    s.initialized = true;
    static_cast<MonoSingleton<T>*>(instance)->Init();
}

template <class T>
T* MonoSingleton<T>::Instance() {
    State& s = Fresh();
    if (T* existing = s.instance.get()) return existing;
    if (s.quitting.quitting || SingletonRun::quitting()) return nullptr;
    T* found = engine::FindObjectOfType<T>();
    if (!found) {
        engine::SceneObject* holder = engine::SceneObject::Create(TypeName());
        s.creating = true;
        found = holder->AddComponent<T>();  // its Awake marks it temporary, registers it and runs Init
        s.creating = false;
    }
    s.instance = found;
    InitOnce(found);
    return s.instance.get();
}

template <class T>
void MonoSingleton<T>::Awake() {
    State& s = Fresh();
    T* self = static_cast<T*>(this);
    if (T* existing = s.instance.get(); existing && existing != self) {
        // A duplicate: switched off before OnEnable so it never runs, removed at the end of the frame
        // (removing a component inside its own Awake would pull it from under the activation walk).
        setEnabled(false);
        engine::Destroy(this);
        return;
    }
    m_isTemporaryInstance = s.creating;
    s.instance = self;
    InitOnce(s.instance.get());
}

}  // namespace TBCore::Utils

namespace TBCore {
using Utils::MonoSingleton;
}  // namespace TBCore
