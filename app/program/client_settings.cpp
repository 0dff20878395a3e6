// Reading the client's settings file; unknown keys are refused so a misspelt setting is not silently ignored.
#include "app/program/client_settings.h"

#include <fstream>
#include <sstream>

namespace app {

// Turns the settings text into a ClientSettings that starts from the defaults and has only the
// keys present overwritten. Load reads the whole file and passes it to Parse with the path as the
// source name, which then starts each error message. Parse stops at the first bad or unknown key,
// so a caller gets a complete set or an error, not a half-filled one.
engine::Result<ClientSettings> ClientSettings::Load(const std::filesystem::path& file) {
    std::error_code ec;
    // The error_code form does not throw; a path whose status cannot be read also counts as absent
    // here.
    if (!std::filesystem::exists(file, ec)) return ClientSettings{};
    std::ifstream in(file, std::ios::binary);
    if (!in) return engine::Error{file.string() + ": cannot be read"};
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

engine::Result<ClientSettings> ClientSettings::Parse(const std::string& text, const std::string& source) {
    // The false turns exceptions off: broken text gives a discarded value instead of a throw.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        // Parse again with exceptions only to learn where it broke.
        try {
            const auto again = nlohmann::json::parse(text);
            (void)again;
        } catch (const nlohmann::json::parse_error& e) {
            return engine::Error{source + ": not JSON (byte " + std::to_string(e.byte) + ")"};
        }
        return engine::Error{source + ": not JSON"};
    }
    if (!j.is_object()) return engine::Error{source + ": expected a JSON object"};
    ClientSettings s;
    for (const auto& [key, value] : j.items()) {
        if (key == "keys") {
            if (!value.is_object()) return engine::Error{source + ": keys: expected an object of pad number to key name"};
            s.keys = value;
        } else if (key == "server") {
            // The type is tested before get, which throws on a value that is not a string.
            if (!value.is_string() || value.get<std::string>().empty())
                return engine::Error{source + ": server: expected the game server's address"};
            std::string url = value.get<std::string>();
            if (url.rfind("https://", 0) != 0) return engine::Error{source + ": server: " + url + ": expected https://"};
            // The stored address ends in a slash whichever way it was written: "game" becomes
            // "game/".
            if (url.back() != '/') url += '/';
            s.server = url;
        } else if (key == "fixedHz") {
            // Compared as long long before the narrowing to int, since 4294967396 would shrink to
            // 100 and pass. Both limits are accepted; 1000.0 is refused as it is not an integer in
            // JSON terms.
            if (!value.is_number_integer() || value.get<long long>() < 60 || value.get<long long>() > 10000)
                return engine::Error{source + ": fixedHz: expected a whole number 60..10000"};
            s.fixedHz = value.get<int>();
        } else if (key == "storePage" || key == "policyPages" || key == "tutorialPage") {
            // The game opens them in the browser: only https pages.
            if (!value.is_string() || value.get<std::string>().rfind("https://", 0) != 0)
                return engine::Error{source + ": " + key + ": expected an https:// address"};
            (key == "storePage" ? s.storePage : key == "policyPages" ? s.policyPages : s.tutorialPage) = value.get<std::string>();
        } else {
            return engine::Error{source + ": " + key +
                                 ": unknown setting (known: keys, server, fixedHz, storePage, policyPages, tutorialPage)"};
        }
    }
    return s;
}

}  // namespace app
