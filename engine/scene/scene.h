// A loaded scene: a name and the root objects it owns. Scenes are created and removed by the World
// (through the SceneManager for named, registered scenes).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name, bool persistent = false) : name_(std::move(name)), persistent_(persistent) {}
    const std::string& name() const { return name_; }
    // The scene of objects that survive scene changes.
    bool persistent() const { return persistent_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    bool unloading() const { return unloading_; }

private:
    friend class World;
    friend class GameObject;
    std::string name_;
    bool persistent_ = false;
    bool unloading_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
