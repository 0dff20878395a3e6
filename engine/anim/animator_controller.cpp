// Reading an animator's controller, checking every state, track and transition.
#include <algorithm>

#include "engine/anim/detail/animator_controller.h"

namespace engine::detail {
namespace {

// Turns controller JSON into an AnimatorController in two passes. ParseController first walks the
// top-level keys, handing states to State, which uses Property and Value to type the track keys.
// It then checks the names that point at states and parameters, because these can be defined later
// in the JSON than they are used. The first problem ends the parse, and the Error text starts with
// the slash-separated path that the callers extend on the way down. Unknown keys are errors at the
// top level and inside a state, but are ignored inside tracks, events and transitions.
Error Fail(const std::string& path, const std::string& what) { return Error{path + ": " + what}; }

// The property decides which TrackValue alternative comes back: Vec3 for position, rotation and
// scale, Color for color, float for alpha, string for sprite, bool for active. Code that reads a
// key can therefore pick the alternative from the track's property, so a new property needs a case
// here and a name in Property.
Result<TrackValue> Value(TrackProperty p, const Json& j, const std::string& path) {
    // Writes just the elements present, so the slots a shorter array leaves out keep the defaults
    // the caller put there. `hi` must not exceed the size of `out`.
    auto numbers = [&](size_t lo, size_t hi, float* out) {
        if (!j.is_array() || j.size() < lo || j.size() > hi) return false;
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            out[i] = j[i].get<float>();
        }
        return true;
    };
    switch (p) {
        case TrackProperty::kPosition:
        case TrackProperty::kRotation:
        case TrackProperty::kScale: {
            // A missing z takes the neutral value for the property: scale [1.2, 1.2] becomes (1.2,
            // 1.2, 1), while position [3, 4] becomes (3, 4, 0). A default of 0 for scale would
            // flatten the z axis.
            float v[3] = {0, 0, p == TrackProperty::kScale ? 1.0f : 0.0f};
            if (!numbers(2, 3, v)) return Fail(path, "expected [x, y] or [x, y, z]");
            return TrackValue(Vec3{v[0], v[1], v[2]});
        }
        case TrackProperty::kColor: {
            // Alpha defaults to 1, so [1, 0, 0] reads as opaque red.
            float v[4] = {1, 1, 1, 1};
            if (!numbers(3, 4, v)) return Fail(path, "expected [r, g, b] or [r, g, b, a]");
            return TrackValue(Color{v[0], v[1], v[2], v[3]});
        }
        case TrackProperty::kAlpha:
            if (!j.is_number()) return Fail(path, "expected a number");
            return TrackValue(j.get<float>());
        case TrackProperty::kSprite:
            if (!j.is_string()) return Fail(path, "expected a sprite name");
            return TrackValue(j.get<std::string>());
        case TrackProperty::kActive:
            if (!j.is_boolean()) return Fail(path, "expected true or false");
            return TrackValue(j.get<bool>());
    }
    return Fail(path, "unknown property");
}

Result<TrackProperty> Property(const std::string& name, const std::string& path) {
    static const std::pair<const char*, TrackProperty> kNames[] = {
        {"position", TrackProperty::kPosition}, {"rotation", TrackProperty::kRotation},
        {"scale", TrackProperty::kScale},       {"color", TrackProperty::kColor},
        {"alpha", TrackProperty::kAlpha},       {"sprite", TrackProperty::kSprite},
        {"active", TrackProperty::kActive}};
    for (const auto& [n, p] : kNames)
        if (name == n) return p;
    return Fail(path, "unknown property '" + name + "'");
}

// Keys may come in any order, so no branch relies on another having run, and absent keys leave the
// AnimState defaults (length 1, not looping). `next` is stored unchecked here because the state it
// names may not have been read yet; ParseController checks it afterwards.
Result<AnimState> State(const Json& j, const std::string& path) {
    if (!j.is_object()) return Fail(path, "expected a state object");
    AnimState s;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        const std::string p = path + "/" + k;
        if (k == "length") {
            // Zero is refused as well as negatives, since normalized time is the time in the state
            // divided by this length.
            if (!it->is_number() || it->get<double>() <= 0) return Fail(p, "expected a length in seconds above 0");
            s.length = it->get<double>();
        } else if (k == "loop") {
            if (!it->is_boolean()) return Fail(p, "expected true or false");
            s.loop = it->get<bool>();
        } else if (k == "next") {
            if (!it->is_string()) return Fail(p, "expected a state name");
            s.next = it->get<std::string>();
        } else if (k == "tracks") {
            if (!it->is_array()) return Fail(p, "expected a list of tracks");
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& t = (*it)[i];
                const std::string tp = p + "/" + std::to_string(i);
                // The order of the tests matters: the lookup by key is reached only once `t` is
                // known to be an object that has the key, as a const value can't add a missing
                // one.
                if (!t.is_object() || !t.contains("property") || !t["property"].is_string())
                    return Fail(tp, "a track needs \"property\"");
                Track track;
                auto prop = Property(t["property"].get<std::string>(), tp + "/property");
                if (!prop) return prop.error();
                track.property = *prop;
                // Without a target the path stays empty, which means the animator's own object.
                if (t.contains("target")) {
                    if (!t["target"].is_string()) return Fail(tp + "/target", "expected a path of child names");
                    track.target = t["target"].get<std::string>();
                }
                // An empty list is refused, so every parsed track has at least one key to take a
                // value from.
                if (!t.contains("keys") || !t["keys"].is_array() || t["keys"].empty())
                    return Fail(tp + "/keys", "expected a list of [time, value] keys");
                for (size_t k2 = 0; k2 < t["keys"].size(); ++k2) {
                    const Json& key = t["keys"][k2];
                    const std::string kp = tp + "/keys/" + std::to_string(k2);
                    if (!key.is_array() || key.size() != 2 || !key[0].is_number())
                        return Fail(kp, "expected [time, value]");
                    auto v = Value(track.property, key[1], kp + "/1");
                    if (!v) return v.error();
                    // Equal times pass, so keys at 0, 0.5, 0.5 and 1 are accepted, while 0.5
                    // followed by 0.4 fails. The first key has nothing to compare with, and back()
                    // on an empty vector would be undefined.
                    if (!track.keys.empty() && key[0].get<double>() < track.keys.back().time)
                        return Fail(kp, "keys must be in time order");
                    track.keys.push_back({key[0].get<double>(), std::move(*v)});
                }
                s.tracks.push_back(std::move(track));
            }
        } else if (k == "events") {
            if (!it->is_array()) return Fail(p, "expected a list of events");
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& e = (*it)[i];
                if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("method") ||
                    !e["method"].is_string())
                    return Fail(p + "/" + std::to_string(i), "expected {\"time\": seconds, \"method\": name}");
                s.events.push_back({e["time"].get<double>(), e["method"].get<std::string>()});
            }
            // Events, unlike keys, may be listed out of order. The stable sort keeps the written
            // order among equal times: A at 0.5, B at 0.2 and C at 0.5 become B, A, C.
            std::stable_sort(s.events.begin(), s.events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
        } else {
            return Fail(p, "unknown key");
        }
    }
    return s;
}

}  // namespace

Result<AnimatorController> ParseController(const Json& json) {
    if (!json.is_object()) return Fail("", "expected a controller object");
    AnimatorController c;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string p = "/" + it.key();
        if (it.key() == "default") {
            if (!it->is_string()) return Fail(p, "expected a state name");
            c.default_state = it->get<std::string>();
        } else if (it.key() == "parameters") {
            if (!it->is_object()) return Fail(p, "expected an object of parameters");
            for (auto q = it->begin(); q != it->end(); ++q) {
                // The JSON type picks the parameter's kind, and the value becomes its default; a
                // trigger has no default, so just its name is kept. A number such as 1.5 matches
                // no branch and is an error.
                if (q->is_boolean()) c.bools[q.key()] = q->get<bool>();
                else if (q->is_number_integer()) c.ints[q.key()] = q->get<int>();
                else if (q->is_string() && q->get<std::string>() == "trigger") c.triggers.push_back(q.key());
                else return Fail(p + "/" + q.key(), "expected true/false, a whole number or \"trigger\"");
            }
        } else if (it.key() == "states") {
            // This catches an empty "states" object; a controller with no "states" key at all is
            // caught after the loop.
            if (!it->is_object() || it->empty()) return Fail(p, "expected an object of states");
            for (auto q = it->begin(); q != it->end(); ++q) {
                auto s = State(q.value(), p + "/" + q.key());
                if (!s) return s.error();
                c.states[q.key()] = std::move(*s);
            }
        } else if (it.key() == "transitions") {
            if (!it->is_array()) return Fail(p, "expected a list of transitions");
            for (size_t i = 0; i < it->size(); ++i) {
                const Json& t = (*it)[i];
                const std::string tp = p + "/" + std::to_string(i);
                if (!t.is_object() || !t.contains("from") || !t.contains("to") || !t["from"].is_string() ||
                    !t["to"].is_string())
                    return Fail(tp, "a transition needs \"from\" and \"to\"");
                Transition tr{t["from"].get<std::string>(), t["to"].get<std::string>(), {}};
                if (t.contains("conditions")) {
                    if (!t["conditions"].is_array()) return Fail(tp + "/conditions", "expected a list");
                    for (size_t k = 0; k < t["conditions"].size(); ++k) {
                        const Json& cj = t["conditions"][k];
                        const std::string cp = tp + "/conditions/" + std::to_string(k);
                        // One element is the trigger form and three the comparison form, so
                        // ["IsOpen", "=="] is refused.
                        if (!cj.is_array() || (cj.size() != 1 && cj.size() != 3) || !cj[0].is_string())
                            return Fail(cp, "expected [trigger] or [parameter, op, value]");
                        // The empty operator and null value stay in place for the one-element
                        // form, and mark it as a trigger test.
                        Condition cond{cj[0].get<std::string>(), "", nullptr};
                        if (cj.size() == 3) {
                            if (!cj[1].is_string()) return Fail(cp, "expected an operator");
                            cond.op = cj[1].get<std::string>();
                            if (cond.op != "==" && cond.op != "!=" && cond.op != ">" && cond.op != "<")
                                return Fail(cp + "/1", "expected ==, !=, > or <");
                            cond.value = cj[2];
                        }
                        tr.conditions.push_back(std::move(cond));
                    }
                }
                c.transitions.push_back(std::move(tr));
            }
        } else {
            return Fail(p, "unknown key");
        }
    }
    if (c.states.empty()) return Fail("/states", "an animator needs at least one state");
    // The map is sorted by name, so the fallback is the alphabetically first state, not the first
    // one written: with "Open" written before "Idle", it is "Idle". The check above guarantees
    // that begin() can be dereferenced.
    if (c.default_state.empty()) c.default_state = c.states.begin()->first;
    if (!c.states.count(c.default_state)) return Fail("/default", "no state '" + c.default_state + "'");
    for (const auto& [name, s] : c.states)
        if (!s.next.empty() && !c.states.count(s.next)) return Fail("/states/" + name + "/next", "no state '" + s.next + "'");
    for (size_t i = 0; i < c.transitions.size(); ++i) {
        const auto& t = c.transitions[i];
        // "Any" is a wildcard for the source alone; as a destination it passes only if a state has
        // that name.
        if (t.from != "Any" && !c.states.count(t.from))
            return Fail("/transitions/" + std::to_string(i) + "/from", "no state '" + t.from + "'");
        if (!c.states.count(t.to)) return Fail("/transitions/" + std::to_string(i) + "/to", "no state '" + t.to + "'");
        for (const auto& cond : t.conditions) {
            // Parameters live in three separate containers, so a name counts as known if it is in
            // one of them.
            const bool known = c.ints.count(cond.parameter) || c.bools.count(cond.parameter) ||
                               std::count(c.triggers.begin(), c.triggers.end(), cond.parameter);
            if (!known)
                return Fail("/transitions/" + std::to_string(i) + "/conditions", "no parameter '" + cond.parameter + "'");
        }
    }
    return c;
}

}  // namespace engine::detail
