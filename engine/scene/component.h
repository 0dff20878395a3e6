// The base of everything attached to a GameObject. The life cycle, in this order, is documented once
// in engine/README.md:
//   Awake      once, when the object is first active in the hierarchy (own fields only, no siblings)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before its first FixedUpdate or Update (find others, subscribe, start routines)
//   FixedUpdate / Update / LateUpdate   while active and enabled
//   OnDisable  each time it stops being active and enabled (also before OnDestroy)
//   OnDestroy  once, when destroyed (only if Awake ran)
// OnApplicationPause(true/false) reaches every active component when the app goes to the background
// and comes back. OnTriggerEnter/Exit reach the components of a trigger collider's object when another
// collider starts or stops overlapping it (checked once per frame, after LateUpdate).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/clocks.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/routine_runner.h"

namespace engine {

class BoxCollider;
class GameObject;
class Transform;
class World;
struct InputState;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *object_; }
    // False only before the component is added to an object.
    bool attached() const { return object_ != nullptr; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void set_enabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }
    // The registered type name ("SpriteRenderer"), or empty for an unregistered type.
    std::string TypeName() const;

    // Routines and delayed calls started here die with this component (and with its object).
    RoutineHandle StartRoutine(Routine routine);
    DelayedCall Invoke(double seconds, std::function<void()> fn);
    DelayedCall InvokeRepeating(double first, double period, std::function<void()> fn);
    const Clocks& clocks() const;
    // The input of the current sampling point: the fixed step's inside FixedUpdate, else the frame's.
    const InputState& input() const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    // Components of a lower order run first in every pass (Start, FixedUpdate, Update, LateUpdate);
    // equal orders keep the hierarchy's order. A stage needs touches read before pads are stepped,
    // and pads before the judgement, whatever the objects' places in the scene.
    virtual int ExecutionOrder() const { return 0; }
    virtual void OnTriggerEnter(BoxCollider& /*other*/) {}
    virtual void OnTriggerExit(BoxCollider& /*other*/) {}

    // Unique for the life of the process, so a new component never passes for an old one.
    uint64_t serial() const { return serial_; }

private:
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enable_called_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    uint64_t serial_ = NextSerial();
    static uint64_t NextSerial() {
        static uint64_t next = 0;
        return ++next;
    }
};

}  // namespace engine
