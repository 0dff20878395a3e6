// How the displays find the engine components their fields name: a field holds the object (a path in
// a template), and the component is taken from it, or from the display's own object when it is unset.
#pragma once

#include "engine/scene/game_object.h"

namespace stage {

class DisplayRefs {
public:
    template <class T>
    static T* Resolve(T* current, engine::GameObject* named, const engine::GameObject& own) {
        if (current) return current;
        return named ? named->GetComponent<T>() : own.GetComponent<T>();
    }
};

}  // namespace stage
