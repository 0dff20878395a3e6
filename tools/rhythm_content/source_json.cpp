// The one place the builder lets the JSON library throw: its parse error carries line and column.
#include "tools/rhythm_content/source_json.h"

#include <fstream>
#include <sstream>

namespace rhythm_content {

engine::Result<Json> ReadJsonFile(const std::filesystem::path& path, const std::string& shownName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return engine::Error{shownName + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return Json::parse(text.str());
    } catch (const Json::parse_error& e) {
        std::string what = e.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." → from "line"
        const auto at = what.find("line ");
        return engine::Error{shownName + ": " + (at == std::string::npos ? what : what.substr(at))};
    }
}

}  // namespace rhythm_content
