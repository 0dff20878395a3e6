// Server settings: everything an operator can tune, read from the --config JSON file. Unknown keys
// are refused (a mistyped key must not silently fall back to a default). Secrets live here or are
// generated into the store, never on the command line.
#pragma once

#include <string>
#include <vector>

#include "base/result.h"
#include "engine/codec/json_record.h"

namespace server {

struct Settings {
    // A login.php / sign_up.php without a valid account-service proof (and a Google sign-in without a
    // valid id token) is refused. Off only for development.
    bool require_identity_proof = true;
    // Argon2id cost; tests use the library's minimum.
    unsigned long long argon2_opslimit = 2;
    unsigned long long argon2_memlimit = 64ull * 1024 * 1024;
    int identity_proof_ttl_seconds = 300;
    // The account service's signing key; empty = generated once and kept in the store.
    std::string identity_proof_key;
    // The sign-in stand-in's signing key, issuer and our client id; empty key = Google sign-in refused.
    std::string google_signin_key;
    std::string google_issuer = "rhythm-signin-standin";
    std::string google_client_id = "rhythm-game";
    int start_gold_shoes = 0;
    int start_shoes = 10;
    int start_rainbow_shoes = 0;
    int start_pp = 100;
    int session_idle_days = 30;
    // Failed session checks and sign-ins within the window: per account (per e-mail for the account
    // service, half of it), and per IP, higher because many players may share one address.
    int auth_failure_limit = 20;
    int auth_failure_limit_per_ip = 200;
    int auth_failure_window_seconds = 600;
    // Push registrations per IP per window.
    int push_rate_limit = 60;
    int push_rate_window_seconds = 60;
    int request_timeout_seconds = 10;
    // Worker threads; a kept-alive connection holds one while it waits for its next request (at most
    // 5 s), so there must be threads for every player who is between two requests, not only for those
    // being answered.
    int threads = 128;
    // Public address of this server ending in "/", used as the default content base ("content/" below it).
    std::string public_base_url;

    // The economy. A song granted to a player who owns it becomes this many shoes.
    int duplicate_song_shoes = 5;
    // Reward ads: ad 1 and ad 2 give `count` goods of REWARD_TYPE `kind` (goods only: 1, 2, 4, 5), then
    // cool down; at most `ad_daily_cap` grants per ad per UTC day (0 = no cap).
    int ad1_reward_kind = 1;
    int ad1_reward_count = 1;
    int ad2_reward_kind = 5;
    int ad2_reward_count = 10;
    int ad1_cooldown_seconds = 1800;
    int ad2_cooldown_seconds = 1800;
    int ad_daily_cap = 10;
    // Failed coupon codes per player (and per IP) within the window before codes are refused unread.
    int coupon_failure_limit = 10;
    int coupon_failure_window_seconds = 3600;
    // Shop rows with a Destination are sold only to players of that country.
    bool enforce_shop_destination = false;

    // Plays. Per-play rewards by SONG_GRADE 0 (Break_F) .. 10 (SSS): experience per chart level and shoes.
    std::vector<int> play_reward_exp_per_level{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<int> play_reward_shoes{0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 5};
    // Gold shoes per SSS reward item multiple; shoes of a drop when every drop song is owned.
    int sss_reward_base = 10;
    int drop_shoes = 3;
    // An open play older than this cannot be ended.
    int open_play_ttl_seconds = 86400;
    // Plays a player may start per minute (0 = no limit).
    int play_rate_limit_per_minute = 30;
};
RECORD_FIELDS(Settings, require_identity_proof, argon2_opslimit, argon2_memlimit, identity_proof_ttl_seconds,
              identity_proof_key, google_signin_key, google_issuer, google_client_id, start_gold_shoes, start_shoes,
              start_rainbow_shoes, start_pp, session_idle_days, auth_failure_limit, auth_failure_limit_per_ip,
              auth_failure_window_seconds,
              push_rate_limit, push_rate_window_seconds, request_timeout_seconds, threads, public_base_url,
              duplicate_song_shoes, ad1_reward_kind, ad1_reward_count, ad2_reward_kind, ad2_reward_count,
              ad1_cooldown_seconds, ad2_cooldown_seconds, ad_daily_cap, coupon_failure_limit,
              coupon_failure_window_seconds, enforce_shop_destination, play_reward_exp_per_level, play_reward_shoes,
              sss_reward_base, drop_shoes, open_play_ttl_seconds, play_rate_limit_per_minute)

base::Result<Settings> LoadSettings(const std::string& path);
base::Result<Settings> ParseSettings(const std::string& text, const std::string& origin);

}  // namespace server
