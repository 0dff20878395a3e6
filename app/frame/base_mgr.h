// BaseMgr<T>: the single instance of a run-long manager component. Instance() is the live one (none
// once one was destroyed during the run, so nothing is made again at shutdown); Instance(world) also
// finds or makes one: an existing T in the loaded scenes, else a child "_<T>" of the managers' holder
// (made from its built-in template when the app has given one), else an object "_<T>" of its own.
// T names itself with `static constexpr const char* kTypeName`.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace app {

// The managers' holder: found by this name; made by the app's factory (its built-in template).
struct ManagersHolder {
    static constexpr const char* kObjectName = "_Managers";
    static inline std::function<engine::GameObject*(engine::World&)> factory = nullptr;
};

template <class T>
class BaseMgr {
public:
    static T* Instance() { return destroyed_ ? nullptr : instance_; }
    static T* Instance(engine::World& world) {
        if (destroyed_) return nullptr;
        if (instance_) return instance_;
        if (T* found = world.FindObjectOfType<T>()) return Register(found);
        const std::string name = std::string("_") + T::kTypeName;
        if (engine::GameObject* holder = world.Find(ManagersHolder::kObjectName)) {
            return Register(world.CreateObject(name, holder)->template AddComponent<T>());
        }
        if (ManagersHolder::factory) {
            if (engine::GameObject* holder = ManagersHolder::factory(world)) {
                world.DontDestroyOnLoad(holder);
                if (T* found = holder->GetComponentInChildren<T>(true)) return Register(found);
            }
        }
        return Register(world.CreateObject(name)->template AddComponent<T>());
    }
    static bool IsDestroyed() { return destroyed_; }
    // A new run in the same process (tests): forgets the instance and the destroyed mark.
    static void ResetRun() {
        instance_ = nullptr;
        destroyed_ = false;
    }

protected:
    // From the manager's Awake and OnDestroy.
    static T* Register(T* instance) {
        if (!instance_) instance_ = instance;
        return instance_;
    }
    static void Unregister(T* instance) {
        if (instance_ != instance) return;
        instance_ = nullptr;
        destroyed_ = true;
    }

private:
    static inline T* instance_ = nullptr;
    static inline bool destroyed_ = false;
};

}  // namespace app
