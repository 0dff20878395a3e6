// The client's settings file (JSON, default <data>/settings.json): pad key bindings, the game server to
// use instead of the embedded one, the fixed step rate and the web pages the game opens (the store page
// when the client is too old, the policy pages of the consent, the tutorial video). A missing file is
// the defaults.
//
//   { "keys": { "0": "Z", "1": "Q", "9": "Keypad 3" }, "server": "https://example.org/game/", "fixedHz": 1000,
//     "storePage": "https://…", "policyPages": "https://…/policy/", "tutorialPage": "https://…" }
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/result.h"

namespace app {

struct ClientSettings {
    nlohmann::json keys = nlohmann::json::object();  // pad number → SDL key name, read by the pad bindings
    std::optional<std::string> server;
    std::optional<int> fixedHz;
    std::string storePage = "https://rhythm.example.org/download";
    std::string policyPages = "https://rhythm.example.org/";  // + "policy1en", "policy2kr", …
    std::string tutorialPage = "https://rhythm.example.org/tutorial";

    // Errors name the file and the key ("settings.json: fixedHz: expected a whole number 60..10000").
    static engine::Result<ClientSettings> Load(const std::filesystem::path& file);
    static engine::Result<ClientSettings> Parse(const std::string& text, const std::string& source);
};

}  // namespace app
