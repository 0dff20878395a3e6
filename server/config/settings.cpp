// Settings file reading.
#include "server/config/settings.h"

#include <fstream>
#include <sstream>

namespace server {

namespace {

// The economy's and the plays' settings: rewards are goods (ads never give songs or experience),
// amounts never take goods away, and the per-grade tables cover every grade.
std::string CheckEconomy(const Settings& s) {
    // An allow list, so 0, 3, negative numbers and kinds above 5 are all refused, as is a kind
    // added later until it is listed here.
    const auto goods = [](int kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 5; };
    if (!goods(s.ad1_reward_kind) || !goods(s.ad2_reward_kind))
        return "ad1_reward_kind and ad2_reward_kind must be goods kinds (1, 2, 4 or 5)";
    // Zero passes every one of these tests; for ad_daily_cap and play_rate_limit_per_minute it
    // means "no limit", so these two must not be tightened to "at least 1".
    if (s.ad1_reward_count < 0 || s.ad2_reward_count < 0 || s.ad1_cooldown_seconds < 0 || s.ad2_cooldown_seconds < 0 ||
        s.ad_daily_cap < 0 || s.duplicate_song_shoes < 0 || s.sss_reward_base < 0 || s.drop_shoes < 0 ||
        s.play_rate_limit_per_minute < 0)
        return "reward amounts, cooldowns, caps and the play rate limit cannot be negative";
    if (s.coupon_failure_limit < 1 || s.coupon_failure_window_seconds < 1)
        return "coupon_failure_limit and coupon_failure_window_seconds must be positive";
    if (s.open_play_ttl_seconds < 60) return "open_play_ttl_seconds must be at least 60";
    for (const auto* table : {&s.play_reward_exp_per_level, &s.play_reward_shoes}) {
        // The size must match exactly because the grade is the index: 11 entries give positions 0
        // to 10.
        if (table->size() != 11) return "play_reward_exp_per_level and play_reward_shoes need 11 entries (grades 0 to 10)";
        for (int v : *table)
            if (v < 0) return "play_reward_exp_per_level and play_reward_shoes cannot hold negative amounts";
    }
    // An empty string means "no problem found"; ParseSettings tests for it with empty().
    return {};
}

}  // namespace

base::Result<Settings> ParseSettings(const std::string& text, const std::string& origin) {
    const auto json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) return base::Error{origin + ": not a JSON object"};
    Settings settings;
    const engine::Json known = engine::RecordToJson(settings);
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!known.contains(it.key())) return base::Error{origin + ": unknown setting \"" + it.key() + "\""};
        if (known[it.key()].type() != it.value().type() &&
            !(known[it.key()].is_number() && it.value().is_number_integer()))
            return base::Error{origin + ": setting \"" + it.key() + "\" has the wrong type"};
    }
    engine::RecordFromJson(json, settings);
    if (settings.threads < 1 || settings.threads > 256) return base::Error{origin + ": threads must be 1..256"};
    if (!settings.public_base_url.empty() && (settings.public_base_url.rfind("https://", 0) != 0 ||
                                              settings.public_base_url.back() != '/'))
        return base::Error{origin + ": public_base_url must be an https:// address ending in \"/\""};
    if (settings.identity_proof_ttl_seconds < 10 || settings.session_idle_days < 1 || settings.auth_failure_limit < 1 ||
        settings.auth_failure_limit_per_ip < 1 || settings.auth_failure_window_seconds < 1 || settings.push_rate_limit < 1 ||
        settings.push_rate_window_seconds < 1 || settings.request_timeout_seconds < 1)
        return base::Error{origin + ": limits, windows and lifetimes must be positive (proof lifetime at least 10 s)"};
    if (auto economy = CheckEconomy(settings); !economy.empty()) return base::Error{origin + ": " + economy};
    return settings;
}

base::Result<Settings> LoadSettings(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return base::Error{path + ": cannot read the settings file"};
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSettings(text.str(), path);
}

}  // namespace server
