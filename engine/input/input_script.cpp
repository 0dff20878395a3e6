// Input script reader.
#include "engine/input/input_script.h"

#include <SDL.h>

#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

Error LineError(const std::string& source, int line, const std::string& what) {
    return Error{source + ":" + std::to_string(line) + ": " + what};
}

// The rest of the line, without the spaces around it.
std::string Rest(std::istringstream& ls) {
    std::string rest;
    // When only blanks remain, getline fails and `rest` stays empty, which is how callers detect a
    // missing name or path.
    std::getline(ls >> std::ws, rest);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t' || rest.back() == '\r')) rest.pop_back();
    return rest;
}

}  // namespace

// Goes through the text once and stops at the first bad line, so a caller gets either the full
// script or one located error. Each line that isn't blank or just a comment adds one step. The
// last time and the last touch and mouse points carry over from line to line.
Result<InputScript> ParseInputScript(std::string_view text, const std::string& source) {
    InputScript script;
    script.source = source;
    // Last point given for each touch id, so a later "up" or "cancel" may leave its point out.
    std::map<int64_t, Vec2> touch_at;
    Vec2 mouse_at;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    // Lower than any realistic time, so the first timed line passes the order check.
    double last_time = -1e300;
    while (std::getline(in, line)) {
        ++number;
        const auto hash = line.find('#');
        // Without a '#', find gives npos and substr keeps the whole line.
        const std::string body = line.substr(0, hash);
        std::istringstream ls(body);
        InputScriptLine step;
        step.line = number;
        std::string first;
        // Blank and comment-only lines are skipped after being counted, so reported numbers match
        // the file.
        if (!(ls >> first)) continue;
        if (first == "wait-scene" || first == "wait-active") {
            step.kind = first == "wait-scene" ? InputScriptLine::Kind::kWaitScene : InputScriptLine::Kind::kWaitActive;
            step.target = Rest(ls);
            if (step.target.empty())
                return LineError(source, number, first == "wait-scene" ? "expected a scene name" : "expected an object path");
            // What follows counts from the moment the wait holds.
            last_time = -1e300;
            script.lines.push_back(std::move(step));
            continue;
        }
        std::istringstream time_in(first);
        double time;
        // The eof test rejects leftovers: "0.5x" reads 0.5 but leaves the x.
        if (!(time_in >> time) || !time_in.eof()) return LineError(source, number, "expected a time in seconds");
        // Equal times pass, so several events can share one instant.
        if (time < last_time) return LineError(source, number, "time goes backwards");
        last_time = time;
        std::string verb;
        if (!(ls >> verb)) return LineError(source, number, "expected an event after the time");
        step.time = time;
        InputEvent& e = step.event;
        e.time = time;
        if (verb == "down" || verb == "move" || verb == "up" || verb == "cancel") {
            if (!(ls >> e.touch_id)) return LineError(source, number, "expected a touch id");
            float x, y;
            if (ls >> x >> y) {
                e.position = {x, y};
            } else if (verb == "down" || verb == "move") {
                return LineError(source, number, "expected a point: X Y");
            } else {
                // After "down 1 640 360", a bare "up 1" lifts at (640, 360). An id not seen before
                // gets a default-constructed Vec2.
                e.position = touch_at[e.touch_id];
            }
            touch_at[e.touch_id] = e.position;
            e.type = verb == "down" ? InputEventType::kTouchDown
                     : verb == "move" ? InputEventType::kTouchMove
                     : verb == "up"   ? InputEventType::kTouchUp
                                      : InputEventType::kTouchCancel;
        } else if (verb == "mouse") {
            std::string action;
            ls >> action;
            if (action == "move") {
                e.type = InputEventType::kMouseMove;
            } else if (action == "down" || action == "up") {
                e.type = action == "down" ? InputEventType::kMouseDown : InputEventType::kMouseUp;
                if (!(ls >> e.button) || e.button < 1 || e.button > 5)
                    return LineError(source, number, "expected a mouse button 1..5");
            } else {
                return LineError(source, number, "expected mouse down, up or move");
            }
            float x, y;
            // The point is optional for down and up, which then use the last mouse point given.
            if (ls >> x >> y) mouse_at = {x, y};
            else if (action == "move") return LineError(source, number, "expected a point: X Y");
            e.position = mouse_at;
        } else if (verb == "key") {
            // "key down NAME" and "key up NAME" hold and let go; "key NAME" alone is a press (so "key Down"
            // and "key down" press the arrow key).
            std::string name = Rest(ls);
            const auto space = name.find(' ');
            const std::string action = name.substr(0, space);
            // "down Escape" splits into action "down" and name "Escape". "Left Shift" also has a
            // space, but "Left" is not an action, so the name stays whole.
            const bool hold = space != std::string::npos && (action == "down" || action == "up");
            if (hold) name = name.substr(space + 1);
            if (name.empty()) return LineError(source, number, "expected a key name");
            const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
            if (key == SDLK_UNKNOWN) return LineError(source, number, "unknown key name '" + name + "'");
            e.key = key;
            if (hold) {
                e.type = action == "down" ? InputEventType::kKeyDown : InputEventType::kKeyUp;
            } else {
                // Only the key-down is stored; the kind tells whoever plays the script to add the
                // release.
                e.type = InputEventType::kKeyDown;
                step.kind = InputScriptLine::Kind::kKeyPress;
            }
        } else if (verb == "text" || verb == "type") {
            // Rest is not used here because trailing spaces belong to the typed text; only a
            // carriage return is dropped.
            std::getline(ls >> std::ws, e.text);
            if (!e.text.empty() && e.text.back() == '\r') e.text.pop_back();
            e.type = InputEventType::kText;
        } else if (verb == "click") {
            // `event` keeps its default type here, so players must go by the kind and `target`.
            step.kind = InputScriptLine::Kind::kClick;
            step.target = Rest(ls);
            if (step.target.empty()) return LineError(source, number, "expected an object path");
        } else {
            return LineError(source, number, "unknown event '" + verb + "'");
        }
        script.lines.push_back(std::move(step));
    }
    return script;
}

Result<InputScript> LoadInputScript(const std::string& path) {
    // Binary mode can leave carriage returns at line ends, which the parser strips from names and
    // text.
    std::ifstream f(path, std::ios::binary);
    if (!f) return Error{path + ": cannot open the input script"};
    std::stringstream ss;
    ss << f.rdbuf();
    return ParseInputScript(ss.str(), path);
}

}  // namespace engine
