// The play tables.
//
// open_play holds one row per player who ever started a play: the latest start (play_id counts the
// player's starts) and the start rate window. That play is open while play_log has no row for it, so
// ending a play is one INSERT, and the last closed play (for an identical resend) is the same join.
// Accuracies are hundredths of a percent (9995 = 99.95 %), so nothing here is a float.
#include "server/store/game_schema.h"

namespace server {

std::string_view PlaySchema() {
    return R"sql(
CREATE TABLE open_play (
  player_id BIGINT PRIMARY KEY,
  play_id BIGINT NOT NULL,
  song TEXT NOT NULL,
  step_type INTEGER NOT NULL,
  step_level INTEGER NOT NULL,
  m INTEGER NOT NULL,
  l INTEGER NOT NULL,
  s INTEGER NOT NULL,
  pp_paid INTEGER NOT NULL,
  started_at BIGINT NOT NULL,
  rate_window_start BIGINT NOT NULL,
  rate_count INTEGER NOT NULL
);
CREATE TABLE play_log (
  player_id BIGINT NOT NULL,
  play_id BIGINT NOT NULL,
  song TEXT NOT NULL,
  step_type INTEGER NOT NULL,
  step_level INTEGER NOT NULL,
  score INTEGER NOT NULL,
  grade INTEGER NOT NULL,
  voided INTEGER NOT NULL,
  void_reason TEXT NOT NULL DEFAULT '',
  body TEXT NOT NULL,
  body_hash TEXT NOT NULL,
  answer TEXT NOT NULL,
  started_at BIGINT NOT NULL,
  ended_at BIGINT NOT NULL,
  PRIMARY KEY (player_id, play_id)
);
CREATE INDEX play_log_voided ON play_log (player_id, ended_at) WHERE voided = 1;
CREATE TABLE best_score (
  player_id BIGINT NOT NULL,
  song TEXT NOT NULL,
  step_type INTEGER NOT NULL,
  step_level INTEGER NOT NULL,
  score INTEGER NOT NULL,
  accuracy INTEGER NOT NULL,
  grade INTEGER NOT NULL,
  at BIGINT NOT NULL,
  PRIMARY KEY (player_id, song, step_type, step_level)
);
CREATE TABLE song_total (
  player_id BIGINT NOT NULL,
  song TEXT NOT NULL,
  total BIGINT NOT NULL,
  PRIMARY KEY (player_id, song)
);
CREATE TABLE chart_world_best (
  song TEXT NOT NULL,
  step_type INTEGER NOT NULL,
  step_level INTEGER NOT NULL,
  player_id BIGINT NOT NULL,
  score INTEGER NOT NULL,
  accuracy INTEGER NOT NULL,
  at BIGINT NOT NULL,
  PRIMARY KEY (song, step_type, step_level)
);
CREATE TABLE song_world_best (
  song TEXT PRIMARY KEY,
  player_id BIGINT NOT NULL,
  total BIGINT NOT NULL,
  at BIGINT NOT NULL
);
CREATE TABLE sss_reward (
  player_id BIGINT NOT NULL,
  song TEXT NOT NULL,
  step_type INTEGER NOT NULL,
  step_level INTEGER NOT NULL,
  gold_shoes INTEGER NOT NULL,
  at BIGINT NOT NULL,
  PRIMARY KEY (player_id, song, step_type, step_level)
);
)sql";
}

}  // namespace server
