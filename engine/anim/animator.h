// An animator plays named states made of keyframed tracks on its object and the objects under it,
// switches states on int/bool/trigger parameters, and calls component methods by name at event times.
// Its "controller" field holds the whole description:
//
//   { "default": "Idle",
//     "parameters": { "IsOpen": false, "Type": 0, "Get": "trigger" },
//     "states": {
//       "Idle": { "length": 1, "loop": true, "tracks": [
//                   { "target": "Icon", "property": "scale", "keys": [[0, [1, 1]], [0.5, [1.2, 1.2]], [1, [1, 1]]] } ] },
//       "Open": { "length": 0.5, "next": "Idle", "events": [ { "time": 0.5, "method": "FinishOpenAni" } ] } },
//     "transitions": [ { "from": "Idle", "to": "Open", "conditions": [["IsOpen", "==", true]] },
//                      { "from": "Any", "to": "Open", "conditions": [["Get"]] } ] }
//
// Track properties: position, rotation, scale (vectors, interpolated), color (interpolated) and alpha
// (number) of the target's Drawable, sprite (name) of its SpriteRenderer and active (bool); names and
// flags step. Targets are paths of child names ("" is the animator's own object). A state without
// "loop" holds its last frame (or goes on to "next"). Events call the method on the first component
// of the animator's object whose type declares it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {

namespace detail {
struct AnimatorController;
}

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    Status SetController(const Json& json);
    const Json& controller() const { return json_; }

    // Plays a state from `normalized_time` (0: the start), even if it is already playing.
    // False (and nothing changes) when there is no such state.
    bool Play(const std::string& state, float normalized_time = 0);
    // Back to the default state at time 0 with every parameter at its default.
    void Rebind();

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);

    const std::string& CurrentState() const { return state_; }
    // Accepts the bare name or the full path "Base Layer.<name>".
    bool IsInState(const std::string& name) const;
    // Time in the state over its length; it keeps growing in a looping state and stops at 1 otherwise.
    float NormalizedTime() const;

    void Awake() override;
    void Update() override;

    static void DescribeFields(FieldList<Animator>& f) {
        f.Add("controller", &Animator::controller, &Animator::SetController);
        f.Method("Rebind", &Animator::Rebind);
    }

private:
    void Enter(const std::string& state, float time);
    void Apply();
    void FireEvents(double from, double to, bool from_inclusive);
    bool CheckTransitions();

    Json json_;
    std::shared_ptr<const detail::AnimatorController> controller_;
    std::map<std::string, int> ints_;
    std::map<std::string, bool> bools_;
    std::map<std::string, bool> triggers_;
    std::string state_;
    double time_ = 0;
    bool entered_ = false;
    bool at_start_ = false;
};

}  // namespace engine
