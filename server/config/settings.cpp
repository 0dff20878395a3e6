// Settings file reading.
#include "server/config/settings.h"

#include <fstream>
#include <sstream>

namespace server {

Expected<Settings> ParseSettings(const std::string& text, const std::string& origin) {
    const auto json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return Unexpected(origin + ": not a JSON object");
    Settings settings;
    const engine::Json known = engine::RecordToJson(settings);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!known.contains(it.key())) return Unexpected(origin + ": unknown setting \"" + it.key() + "\"");
        if (known[it.key()].type() != it.value().type() &&
            !(known[it.key()].is_number() && it.value().is_number_integer()))
            return Unexpected(origin + ": setting \"" + it.key() + "\" has the wrong type");
    }
    engine::RecordFromJson(json, settings);
    if (settings.threads < 1 || settings.threads > 256) return Unexpected(origin + ": threads must be 1..256");
    return settings;
}

Expected<Settings> LoadSettings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Unexpected(path + ": cannot read the settings file");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSettings(text.str(), path);
}

}  // namespace server
