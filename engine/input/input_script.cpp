// Input script reader.
#include "engine/input/input_script.h"

#include <SDL.h>

#include <fstream>
#include <map>
#include <sstream>

namespace engine {
namespace {

// Reads the script line by line, turning each non-blank one into a single event, and stops at the
// first bad line with an error naming source and line number. The last point of each touch and of
// the mouse is remembered along the way, so later lines may leave theirs out. The file loader only
// reads the bytes and hands them to the same parser.
Error LineError(const std::string& source, int line, const std::string& what) {
    return Error{source + ":" + std::to_string(line) + ": " + what};
}

}  // namespace

Result<std::vector<InputEvent>> ParseInputScript(std::string_view text, const std::string& source) {
    std::vector<InputEvent> events;
    std::map<int64_t, Vec2> touch_at;
    Vec2 mouse_at;
    std::istringstream in{std::string(text)};
    std::string line;
    int number = 0;
    double last_time = -1e300;
    while (std::getline(in, line)) {
        ++number;
        const auto hash = line.find('#');
        // Without a # the find gives npos, and substr then keeps the whole line.
        const std::string body = line.substr(0, hash);
        std::istringstream ls(body);
        double time;
        std::string verb;
        if (!(ls >> time)) {
            // Reading a time also fails on blank and comment-only lines, which are skipped; the \r
            // covers files with CRLF line ends.
            if (body.find_first_not_of(" \t\r") == std::string::npos) continue;
            return LineError(source, number, "expected a time in seconds");
        }
        // Equal times pass, so several events can share one instant.
        if (time < last_time) return LineError(source, number, "time goes backwards");
        last_time = time;
        if (!(ls >> verb)) return LineError(source, number, "expected an event after the time");
        InputEvent e;
        e.time = time;
        if (verb == "down" || verb == "move" || verb == "up" || verb == "cancel") {
            if (!(ls >> e.touch_id)) return LineError(source, number, "expected a touch id");
            float x, y;
            if (ls >> x >> y) {
                e.position = {x, y};
            } else if (verb == "down" || verb == "move") {
                return LineError(source, number, "expected a point: X Y");
            } else {
                // After "down 1 640 360", a bare "up 1" lifts at (640, 360); an id with no earlier
                // point gets (0, 0).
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
            // Button lines may omit the point and then use the last mouse position, (0, 0) at the
            // start; a move has no meaning without one.
            if (ls >> x >> y) mouse_at = {x, y};
            else if (action == "move") return LineError(source, number, "expected a point: X Y");
            e.position = mouse_at;
        } else if (verb == "key") {
            std::string action, name;
            ls >> action;
            // Takes the rest of the line rather than one word, since SDL key names such as "Left
            // Shift" contain spaces; the blanks left before a trailing comment are trimmed next.
            std::getline(ls >> std::ws, name);
            while (!name.empty() && (name.back() == ' ' || name.back() == '\r')) name.pop_back();
            if (action != "down" && action != "up") return LineError(source, number, "expected key down or key up");
            const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
            if (key == SDLK_UNKNOWN) return LineError(source, number, "unknown key name '" + name + "'");
            e.type = action == "down" ? InputEventType::kKeyDown : InputEventType::kKeyUp;
            e.key = key;
        } else if (verb == "text") {
            // Leading blanks are skipped but trailing ones are kept as typed, unlike in key names;
            // just the CR of a CRLF ending is dropped.
            std::getline(ls >> std::ws, e.text);
            if (!e.text.empty() && e.text.back() == '\r') e.text.pop_back();
            e.type = InputEventType::kText;
        } else {
            return LineError(source, number, "unknown event '" + verb + "'");
        }
        events.push_back(std::move(e));
    }
    return events;
}

Result<std::vector<InputEvent>> LoadInputScript(const std::string& path) {
    // Binary mode leaves line ends untouched, which is why the parser deals with \r itself.
    std::ifstream f(path, std::ios::binary);
    if (!f) return Error{path + ": cannot open the input script"};
    std::stringstream ss;
    ss << f.rdbuf();
    return ParseInputScript(ss.str(), path);
}

}  // namespace engine
