// Component conveniences that reach through the object to the world.
#include "engine/scene/component.h"

#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"

namespace engine {

// Reaches the GameObject a component sits on and, through it, the World's routines, delayed calls,
// clocks and input. Most of these calls dereference object_ unchecked, so the component must
// already be attached; IsActiveAndEnabled and set_enabled test for that themselves. Routines and
// delayed calls are started with this component passed as their owner.
Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

void Component::set_enabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // With no object, or an inactive one, only the flag is stored; GameObject::AddComponent reads
    // it when deciding whether to activate.
    if (!object_ || !object_->activeInHierarchy()) return;
    if (enabled) world().ActivateComponent(*this);
    else world().DeactivateComponent(*this);
}

std::string Component::TypeName() const {
    const ComponentType* t = world().registry().Find(std::type_index(typeid(*this)));
    return t ? t->name : std::string();
}

RoutineHandle Component::StartRoutine(Routine routine) { return world().routines().Start(std::move(routine), this); }

DelayedCall Component::Invoke(double seconds, std::function<void()> fn) {
    return world().delayed_calls().After(seconds, std::move(fn), this);
}

DelayedCall Component::InvokeRepeating(double first, double period, std::function<void()> fn) {
    return world().delayed_calls().Every(first, period, std::move(fn), this);
}

const Clocks& Component::clocks() const { return world().clocks(); }
const InputState& Component::input() const { return world().input(); }

}  // namespace engine
