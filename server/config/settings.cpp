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
    if (!settings.public_base_url.empty() && (settings.public_base_url.rfind("https://", 0) != 0 ||
                                              settings.public_base_url.back() != '/'))
        return Unexpected(origin + ": public_base_url must be an https:// address ending in \"/\"");
    if (settings.identity_proof_ttl_seconds < 10 || settings.session_idle_days < 1 || settings.auth_failure_limit < 1 ||
        settings.auth_failure_limit_per_ip < 1 || settings.auth_failure_window_seconds < 1 || settings.push_rate_limit < 1 ||
        settings.push_rate_window_seconds < 1 || settings.request_timeout_seconds < 1)
        return Unexpected(origin + ": limits, windows and lifetimes must be positive (proof lifetime at least 10 s)");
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
