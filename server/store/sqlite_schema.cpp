// Migrations of the server's schema, oldest first. Never edit a released step: add a new one.
#include "server/store/sqlite_schema.h"

#include "server/store/game_schema.h"

#include <array>

namespace server::sqlite {
namespace {

// Step 1: identity, sessions, the account service, push registrations, operator data.
// "INTEGER PRIMARY KEY" is SQLite's row id; the PostgreSQL backend spells it BIGSERIAL.
constexpr std::string_view kStep1 = R"sql(
CREATE TABLE config (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
CREATE TABLE player (
  id INTEGER PRIMARY KEY,
  game_id TEXT NOT NULL UNIQUE,
  login_type INTEGER NOT NULL,
  zeb_email TEXT UNIQUE,
  zeb_member_no BIGINT UNIQUE,
  google_user_id TEXT UNIQUE,
  guest_device_uuid TEXT,
  country INTEGER NOT NULL DEFAULT 0,
  nickname TEXT NOT NULL DEFAULT '',
  nickname_key TEXT UNIQUE,
  nick_uid TEXT NOT NULL DEFAULT '',
  gold_shoes INTEGER NOT NULL DEFAULT 0,
  shoes INTEGER NOT NULL DEFAULT 0,
  rainbow_shoes INTEGER NOT NULL DEFAULT 0,
  pp INTEGER NOT NULL DEFAULT 0,
  total_exp INTEGER NOT NULL DEFAULT 0,
  attendance_count INTEGER NOT NULL DEFAULT 0,
  last_attendance_day TEXT NOT NULL DEFAULT '',
  levelup_rewarded_level INTEGER NOT NULL DEFAULT 0,
  created_at BIGINT NOT NULL,
  last_login_at BIGINT NOT NULL DEFAULT 0,
  prev_login_at BIGINT NOT NULL DEFAULT 0,
  portrait INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE session (
  player_id BIGINT PRIMARY KEY REFERENCES player(id),
  skey INTEGER NOT NULL,
  issued_at BIGINT NOT NULL,
  last_seen_at BIGINT NOT NULL,
  device_uuid TEXT NOT NULL DEFAULT ''
);
CREATE TABLE account (
  member_no INTEGER PRIMARY KEY,
  email TEXT NOT NULL UNIQUE,
  password_hash TEXT NOT NULL,
  country INTEGER NOT NULL DEFAULT 0,
  disabled INTEGER NOT NULL DEFAULT 0,
  created_at BIGINT NOT NULL
);
CREATE TABLE push_registration (
  provider TEXT NOT NULL,
  registration_id TEXT NOT NULL,
  uid TEXT NOT NULL,
  first_seen BIGINT NOT NULL,
  last_seen BIGINT NOT NULL,
  PRIMARY KEY (provider, registration_id)
);
CREATE TABLE coupon (
  code TEXT PRIMARY KEY,
  reward_main_type INTEGER NOT NULL,
  reward_sub_type TEXT NOT NULL DEFAULT '',
  reward_value INTEGER NOT NULL,
  valid_from BIGINT NOT NULL,
  valid_to BIGINT NOT NULL,
  max_redemptions INTEGER NOT NULL DEFAULT 0,
  redemptions INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE event (
  id INTEGER PRIMARY KEY,
  type INTEGER NOT NULL,
  start_at BIGINT NOT NULL,
  end_at BIGINT NOT NULL,
  reward_kind INTEGER NOT NULL,
  reward_value INTEGER NOT NULL,
  login_type_filter INTEGER NOT NULL DEFAULT 0,
  param_n INTEGER NOT NULL DEFAULT 0
);
)sql";

}  // namespace

// Steps 2 and 3 are the tables of the economy (goods, songs, quests, shop, coupons, ads, events,
// attendance, resends) and of plays (open plays, results, bests, world bests, SSS rewards).
std::span<const std::string_view> Migrations() {
    static const std::array<std::string_view, 3> steps{kStep1, EconomySchema(), PlaySchema()};
    return steps;
}

}  // namespace server::sqlite
