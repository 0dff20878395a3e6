// DontDestroy: keeps its object (its root, for a child) through every scene change from its start on.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/world.h"

namespace app {

class DontDestroy : public engine::Component {
public:
    void Start() override {
        engine::GameObject* root = &gameObject();
        while (root->parent()) root = root->parent();
        world().DontDestroyOnLoad(root);
    }
};

}  // namespace app
