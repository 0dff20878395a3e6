// The economy's tables. A player's quest periods are the starts (Unix seconds, UTC) of the day and the
// week its progress belongs to, and of the day and week of the last quest list it was sent; 0 = never.
#include "server/store/game_schema.h"

namespace server {

std::string_view EconomySchema() {
    return R"sql(
ALTER TABLE player ADD COLUMN quest_daily_period BIGINT NOT NULL DEFAULT 0;
ALTER TABLE player ADD COLUMN quest_weekly_period BIGINT NOT NULL DEFAULT 0;
ALTER TABLE player ADD COLUMN quest_info_daily_period BIGINT NOT NULL DEFAULT 0;
ALTER TABLE player ADD COLUMN quest_info_weekly_period BIGINT NOT NULL DEFAULT 0;
CREATE TABLE goods_ledger (
  id INTEGER PRIMARY KEY,
  player_id BIGINT NOT NULL,
  request_kind INTEGER NOT NULL,
  reward_type INTEGER NOT NULL,
  sub_type TEXT NOT NULL DEFAULT '',
  value INTEGER NOT NULL,
  balance BIGINT NOT NULL,
  at BIGINT NOT NULL
);
CREATE INDEX goods_ledger_player ON goods_ledger (player_id, at);
CREATE TABLE unlocked_song (
  player_id BIGINT NOT NULL,
  song TEXT NOT NULL,
  source INTEGER NOT NULL,
  at BIGINT NOT NULL,
  PRIMARY KEY (player_id, song)
);
CREATE TABLE quest_progress (
  player_id BIGINT NOT NULL,
  kind INTEGER NOT NULL,
  family INTEGER NOT NULL,
  quest_id INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  PRIMARY KEY (player_id, kind, family)
);
CREATE TABLE shop_purchase (
  player_id BIGINT NOT NULL,
  shop_id INTEGER NOT NULL,
  period_start BIGINT NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (player_id, shop_id, period_start)
);
CREATE TABLE coupon_redemption (
  code TEXT NOT NULL,
  player_id BIGINT NOT NULL,
  at BIGINT NOT NULL,
  PRIMARY KEY (code, player_id)
);
CREATE TABLE ads_state (
  player_id BIGINT NOT NULL,
  ad INTEGER NOT NULL,
  next_free_at BIGINT NOT NULL,
  count_day BIGINT NOT NULL,
  count INTEGER NOT NULL,
  PRIMARY KEY (player_id, ad)
);
CREATE TABLE event_claim (
  event_id BIGINT NOT NULL,
  player_id BIGINT NOT NULL,
  claim_key TEXT NOT NULL,
  at BIGINT NOT NULL,
  PRIMARY KEY (event_id, player_id, claim_key)
);
CREATE TABLE replay (
  player_id BIGINT NOT NULL,
  kind INTEGER NOT NULL,
  body_hash TEXT NOT NULL,
  answer TEXT NOT NULL,
  at BIGINT NOT NULL,
  PRIMARY KEY (player_id, kind)
);
)sql";
}

}  // namespace server
