// Play start against the store.
#include "server/service/play/play_start_service.h"

#include <algorithm>

#include "server/service/dates.h"
#include "server/service/economy/grant.h"
#include "server/service/game_tx.h"
#include "server/service/play/play_items.h"

namespace server {
namespace {

using Data::ERRORCODE;

// Opens a play: checks the chart, the ownership of the song, the start rate and the price, then
// takes the PP and writes the player's open_play row. That row holds the chart, the granted items
// and the start time which the play end later reads back, as well as the rate window. Each player
// has one such row, so a new start replaces the previous one whether or not it was closed. The
// checks all come before the first write, so a start they refuse leaves PP, open play and rate
// count as they were.
constexpr int kRewardPP = 5;
// Length of a window that is fixed at its first start and does not slide with later ones.
constexpr long long kRateWindowSeconds = 60;

// The player's PP, the latest start with its rate window, whether the song is owned and whether the
// chart's SSS reward is held: one row, by primary keys only.
constexpr const char* kStartState = R"sql(
SELECT p.pp, o.play_id, o.rate_window_start, o.rate_count, u.song, r.gold_shoes
FROM player p
LEFT JOIN open_play o ON o.player_id = p.id
LEFT JOIN unlocked_song u ON u.player_id = p.id AND u.song = $2
LEFT JOIN sss_reward r ON r.player_id = p.id AND r.song = $2 AND r.step_type = $3 AND r.step_level = $4
WHERE p.id = $1
)sql";

// Every column except the player is overwritten on conflict, so nothing of the previous start is
// left to mix with the new one.
constexpr const char* kOpenPlay = R"sql(
INSERT INTO open_play (player_id, play_id, song, step_type, step_level, m, l, s, pp_paid, started_at,
                       rate_window_start, rate_count)
VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)
ON CONFLICT (player_id) DO UPDATE SET
  play_id = excluded.play_id, song = excluded.song, step_type = excluded.step_type,
  step_level = excluded.step_level, m = excluded.m, l = excluded.l, s = excluded.s,
  pp_paid = excluded.pp_paid, started_at = excluded.started_at,
  rate_window_start = excluded.rate_window_start, rate_count = excluded.rate_count
)sql";

// The type is tested before it is used as an index into `levels`, because it comes straight from
// the request.
bool ChartExists(const SongRow& song, int type, int level) {
    if (type != 0 && type != 1) return false;
    const auto& levels = song.levels[type];
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

}  // namespace

// Lock types outside the list, such as 0 and 6, can be played without owning the song.
bool NeedsOwnership(int lockType) {
    switch (lockType) {
        case 1: case 2: case 3: case 4: case 5: case 7: return true;
        default: return false;
    }
}

// The chart is checked against the tables before the transaction, so a request for an unknown
// chart costs no database work.
Outcome<Data::ReceivePlayStart> StartPlay(ServerContext& ctx, const PlayerRow& player, const Data::SendPlayStart& body) {
    const SongRow* song = ctx.tables.FindSong(body.strSongIndex);
    if (!song || !ChartExists(*song, body.nStepType, body.nStepLevel)) return Refuse(ERRORCODE::DifferentSongIndex);

    return InPlayerTransaction<Data::ReceivePlayStart>(
        ctx, player.id, Data::PROTOCOLDATA::PLAY_START, [&](GameTx& tx) -> Outcome<Data::ReceivePlayStart> {
            auto state = tx.sql.Run(kStartState, {tx.playerId, body.strSongIndex, static_cast<long long>(body.nStepType),
                                                  static_cast<long long>(body.nStepLevel)});
            if (!state.ok()) return SqlRefusal(state);
            if (state.value().empty()) return Refuse(ERRORCODE::DB_UPDATEFail);
            const SqlRows& row = state.value();
            const long long pp = row.Int(0, 0);
            const bool started = !row.IsNull(0, 1);
            // Ids count up per player: after play 41 comes 42. The new id has no play_log row yet,
            // and that is why the play end sees the play as open.
            const long long playId = started ? row.Int(0, 1) + 1 : 1;
            const bool owned = !row.IsNull(0, 4);
            const bool sssHeld = !row.IsNull(0, 5);

            if (NeedsOwnership(song->lockType) && !owned) return Refuse(ERRORCODE::Unauthorized);

            long long windowStart = tx.now;
            long long windowCount = 1;
            // With a window begun at 1000 and a count of 3, a start at 1059 makes it 4, while one
            // at 1060 opens a new window with count 1.
            if (started && tx.now - row.Int(0, 2) < kRateWindowSeconds) {
                windowStart = row.Int(0, 2);
                windowCount = row.Int(0, 3) + 1;
            }
            const int limit = tx.ctx.settings.play_rate_limit_per_minute;
            // A limit of 10 lets the tenth start in a window through and refuses the eleventh; 0
            // or less turns the limit off. A refused start is not stored, so it does not raise the
            // count.
            if (limit > 0 && windowCount > limit) return Refuse(ERRORCODE::Unauthorized);

            // The item counts may be lower than requested, so the price, the stored row and the
            // answer must all use this result and not the body.
            const PlayItems items = GrantPlayItems(tx.ctx.tables, body, sssHeld);
            if (pp < items.price) return Refuse(ERRORCODE::LackOfGoods);
            if (items.price > 0) {
                // A purchase is a grant of a negative amount. The balance has been compared with
                // the price just above, and free starts skip the call.
                auto paid = Grant(tx, kRewardPP, "", static_cast<int>(-items.price));
                if (!paid.ok()) return paid.refusal();
            }

            // Written after the payment with the window values computed above, which the next
            // start reads to continue or renew the window.
            auto opened = tx.sql.Run(kOpenPlay, {tx.playerId, playId, body.strSongIndex,
                                                 static_cast<long long>(body.nStepType),
                                                 static_cast<long long>(body.nStepLevel), static_cast<long long>(items.m),
                                                 static_cast<long long>(items.l), static_cast<long long>(items.s),
                                                 items.price, tx.now, windowStart, windowCount});
            if (!opened.ok()) return SqlRefusal(opened, ERRORCODE::DB_INSERTFail);

            Data::ReceivePlayStart answer;
            answer.SongIndex = body.strSongIndex;
            answer.Level = body.nStepLevel;
            answer.Type = body.nStepType;
            // Tells the game what was really granted, after clamping and after leaving out an SSS
            // item that could not pay.
            answer.M = items.m;
            answer.L = items.l;
            answer.S = items.s;
            answer.LastPlayDate = FormatDateTime(tx.now);
            return answer;
        });
}

}  // namespace server
