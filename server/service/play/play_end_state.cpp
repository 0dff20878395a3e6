// The play end's one read.
#include "server/service/play/play_end_state.h"

namespace server {
namespace {

// Loads all that a play end needs in one row: the player's goods, the latest start with its log
// entry, and the records of the chart in the request. The left joins keep the player row when any
// of the others is missing, so a null column means "no such row" and becomes an empty optional or
// a false flag. ReadPlayEndState reads columns by position, so a change to the select list must be
// matched there.
constexpr const char* kState = R"sql(
SELECT p.gold_shoes, p.shoes, p.rainbow_shoes, p.pp, p.total_exp,
       o.play_id, o.song, o.step_type, o.step_level, o.m, o.l, o.s, o.started_at,
       g.body_hash, g.answer,
       b.score, b.accuracy, b.grade,
       t.total,
       w.score, w.accuracy,
       sw.total, h.nickname,
       r.gold_shoes
FROM player p
LEFT JOIN open_play o ON o.player_id = p.id
LEFT JOIN play_log g ON g.player_id = o.player_id AND g.play_id = o.play_id
LEFT JOIN best_score b ON b.player_id = p.id AND b.song = $2 AND b.step_type = $3 AND b.step_level = $4
LEFT JOIN song_total t ON t.player_id = p.id AND t.song = $2
LEFT JOIN chart_world_best w ON w.song = $2 AND w.step_type = $3 AND w.step_level = $4
LEFT JOIN song_world_best sw ON sw.song = $2
LEFT JOIN player h ON h.id = sw.player_id
LEFT JOIN sss_reward r ON r.player_id = p.id AND r.song = $2 AND r.step_type = $3 AND r.step_level = $4
WHERE p.id = $1
)sql";

int AsInt(long long v) { return static_cast<int>(v); }

}  // namespace

// The chart parameters come from the body, not from the open play, so the two can name different
// charts; EndPlay compares them before it uses the records.
Outcome<PlayEndState> ReadPlayEndState(GameTx& tx, const Data::SendResult& body) {
    auto read = tx.sql.Run(kState, {tx.playerId, body.strSongIndex, static_cast<long long>(body.nStepType),
                                    static_cast<long long>(body.nStepLevel)});
    if (!read.ok()) return SqlRefusal(read);
    const SqlRows& r = read.value();
    if (r.empty()) return Refuse(Data::ERRORCODE::DB_UPDATEFail);
    PlayEndState s;
    s.goods = {AsInt(r.Int(0, 0)), AsInt(r.Int(0, 1)), AsInt(r.Int(0, 2)), AsInt(r.Int(0, 3))};
    s.totalExp = AsInt(r.Int(0, 4));
    if (!r.IsNull(0, 5)) {
        StartedPlay p;
        p.playId = r.Int(0, 5);
        p.song = r.Text(0, 6);
        p.type = AsInt(r.Int(0, 7));
        p.level = AsInt(r.Int(0, 8));
        p.m = AsInt(r.Int(0, 9));
        p.l = AsInt(r.Int(0, 10));
        p.s = AsInt(r.Int(0, 11));
        p.startedAt = r.Int(0, 12);
        // The log is joined on the open play's own id, so a hash is present only if this very
        // start was closed. Older closed plays do not show up here.
        p.closed = !r.IsNull(0, 13);
        p.closedBodyHash = r.Text(0, 13);
        p.closedAnswer = r.Text(0, 14);
        s.play = std::move(p);
    }
    if (!r.IsNull(0, 15)) s.best = PlayRecord{r.Int(0, 15), AsInt(r.Int(0, 16)), AsInt(r.Int(0, 17))};
    s.songTotal = r.Int(0, 18);
    // The world best query selects no grade, so the record's grade is filled with 0 and carries no
    // meaning.
    if (!r.IsNull(0, 19)) s.chartWorldBest = PlayRecord{r.Int(0, 19), AsInt(r.Int(0, 20)), 0};
    if (!r.IsNull(0, 21)) s.songWorldBest = r.Int(0, 21);
    s.songWorldBestNickname = r.Text(0, 22);
    // Only the presence of the row counts, not the amount stored in it.
    s.sssRewardHeld = !r.IsNull(0, 23);
    return s;
}

}  // namespace server
