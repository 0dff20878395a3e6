// BaseMgr<T>: the single instance of a run-long manager component. Ins() is the live one (none once
// one was destroyed during the run, so nothing is made again at shutdown); Ins(world) also finds or
// makes one: an existing T in the loaded scenes, else a child "_<T>" of the managers' holder
// (made from its built-in template when the app has given one), else an object "_<T>" of its own.
// T names itself with `static constexpr const char* kTypeName`.
#pragma once

#include <functional>
#include <string>

#include "engine/core/single_instance.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace app {

// The managers' holder: found by this name; made by the app's factory (its built-in template).
struct ManagersHolder {
    static constexpr const char* kObjectName = "_Managers";
    static inline std::function<engine::GameObject*(engine::World&)> factory = nullptr;
};

template <class T>
class BaseMgr : public engine::SingleInstance<T> {
    using Single = engine::SingleInstance<T>;

public:
    using Single::Ins;
    static T* Ins(engine::World& world) {
        if (destroyed_) return nullptr;
        if (T* live = Ins()) return live;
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
        Single::SetIns(nullptr);
        destroyed_ = false;
    }

protected:
    // From the manager's Awake and OnDestroy. The first one stays the instance; none is taken once one
    // was destroyed during the run.
    static T* Register(T* instance) {
        if (!destroyed_ && !Ins()) Single::SetIns(instance);
        return Ins();
    }
    static void Unregister(T* instance) {
        if (Ins() != instance) return;
        Single::ClearIns(instance);
        destroyed_ = true;
    }

private:
    static inline bool destroyed_ = false;
};

}  // namespace app
