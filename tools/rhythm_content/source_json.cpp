// The one place the builder lets the JSON library throw: its parse error carries line and column.
#include "tools/rhythm_content/source_json.h"

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace rhythm_content {

namespace {

// A key given twice in one object: the JSON library would keep the last one silently, so a string
// table with two texts for a key (or a row with a field twice) would lose one without a word.
struct DuplicateKey {
    std::string key;
};

}  // namespace

engine::Result<Json> ReadJsonFile(const std::filesystem::path& path, const std::string& shownName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Error{shownName + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::set<std::string>> keys;  // of each object being read, innermost last
    const Json::parser_callback_t check = [&keys](int, Json::parse_event_t event, Json& value) {
        if (event == Json::parse_event_t::object_start) keys.emplace_back();
        else if (event == Json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
        else if (event == Json::parse_event_t::key && !keys.empty() && !keys.back().insert(value.get<std::string>()).second)
            throw DuplicateKey{value.get<std::string>()};
        return true;
    };
    try {
        return Json::parse(text.str(), check);
    } catch (const DuplicateKey& d) {
        return engine::Error{shownName + ": the key \"" + d.key + "\" is given twice in one object"};
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." → from "line"
        const auto at = what.find("line ");
        return engine::Error{shownName + ": " + (at == std::string::npos ? what : what.substr(at))};
    }
}

}  // namespace rhythm_content
