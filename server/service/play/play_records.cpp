// Bests and world bests.
#include "server/service/play/play_records.h"

namespace server {
namespace {

// Stores the bests a play improves and reports the records as they stand afterwards. SetRecords
// starts from the values already read, overwrites the player's best and song total when the score
// is higher, and tries to raise the two world bests. Those are shared between players, so the
// value read earlier only decides whether to try, and the conditional upsert decides who wins.
// When it changes nothing, the current holder is read again for the answer.
constexpr const char* kBest = R"sql(
INSERT INTO best_score (player_id, song, step_type, step_level, score, accuracy, grade, at)
VALUES ($1, $2, $3, $4, $5, $6, $7, $8)
ON CONFLICT (player_id, song, step_type, step_level) DO UPDATE SET
  score = excluded.score, accuracy = excluded.accuracy, grade = excluded.grade, at = excluded.at
)sql";

// Stores the total it is given instead of adding to it, so the caller must pass the full new sum.
constexpr const char* kSongTotal = R"sql(
INSERT INTO song_total (player_id, song, total) VALUES ($1, $2, $3)
ON CONFLICT (player_id, song) DO UPDATE SET total = excluded.total
)sql";

// RETURNING yields a row only when the insert or update took place. An empty result therefore
// means that an equal or higher score is already stored, which is how SetRecords learns that it
// lost.
constexpr const char* kRaiseChartWorldBest = R"sql(
INSERT INTO chart_world_best (song, step_type, step_level, player_id, score, accuracy, at)
VALUES ($1, $2, $3, $4, $5, $6, $7)
ON CONFLICT (song, step_type, step_level) DO UPDATE SET
  player_id = excluded.player_id, score = excluded.score, accuracy = excluded.accuracy, at = excluded.at
  WHERE chart_world_best.score < excluded.score
RETURNING score
)sql";

constexpr const char* kChartWorldBest = R"sql(
SELECT score, accuracy FROM chart_world_best WHERE song = $1 AND step_type = $2 AND step_level = $3
)sql";

constexpr const char* kRaiseSongWorldBest = R"sql(
INSERT INTO song_world_best (song, player_id, total, at) VALUES ($1, $2, $3, $4)
ON CONFLICT (song) DO UPDATE SET player_id = excluded.player_id, total = excluded.total, at = excluded.at
  WHERE song_world_best.total < excluded.total
RETURNING total
)sql";

constexpr const char* kSongWorldBest = R"sql(
SELECT w.total, p.nickname FROM song_world_best w JOIN player p ON p.id = w.player_id WHERE w.song = $1
)sql";

// Another player's record came in between this play's read and its write: read what won.
Outcome<Nothing> ReadChartWorldBest(GameTx& tx, const ChartKey& chart, RecordsAfter& out) {
    auto read = tx.sql.Run(kChartWorldBest, {chart.song, static_cast<long long>(chart.type), static_cast<long long>(chart.level)});
    if (!read.ok()) return SqlRefusal(read);
    if (!read.value().empty())
        out.chartWorldBest = PlayRecord{read.value().Int(0, 0), static_cast<int>(read.value().Int(0, 1)), 0};
    return Nothing{};
}

// Replaces total and nickname together, so the answer never pairs one player's total with
// another's name.
Outcome<Nothing> ReadSongWorldBest(GameTx& tx, const ChartKey& chart, RecordsAfter& out) {
    auto read = tx.sql.Run(kSongWorldBest, {chart.song});
    if (!read.ok()) return SqlRefusal(read);
    if (!read.value().empty()) {
        out.songWorldBest = read.value().Int(0, 0);
        out.songWorldBestNickname = read.value().Text(0, 1);
    }
    return Nothing{};
}

}  // namespace

// With no song world best yet, the total becomes 0.
RecordsAfter RecordsAsRead(const PlayEndState& state) {
    RecordsAfter out;
    out.myBest = state.best;
    out.chartWorldBest = state.chartWorldBest;
    out.songWorldBest = state.songWorldBest.value_or(0);
    out.songWorldBestNickname = state.songWorldBestNickname;
    return out;
}

// `state` must have been read for the same chart as `chart`, since its bests and totals are
// compared with and written back under that key.
Outcome<RecordsAfter> SetRecords(GameTx& tx, const PlayEndState& state, const ChartKey& chart, const PlayRecord& play,
                                 const std::string& nickname) {
    RecordsAfter out = RecordsAsRead(state);
    const long long type = chart.type;
    const long long level = chart.level;

    // A first play is a best even with score 0; after that only a strictly higher score counts.
    out.isMyBest = !state.best || play.score > state.best->score;
    if (out.isMyBest) {
        out.myBest = play;
        auto best = tx.sql.Run(kBest, {tx.playerId, chart.song, type, level, play.score,
                                       static_cast<long long>(play.accuracy), static_cast<long long>(play.grade), tx.now});
        if (!best.ok()) return SqlRefusal(best, Data::ERRORCODE::DB_INSERTFail);
        // The player's lock keeps the stored total in step with the bests it sums.
        const long long total = state.songTotal - (state.best ? state.best->score : 0) + play.score;
        // The old best is swapped for the new one in the sum: a total of 2500 with a best of 900
        // raised to 1000 becomes 2600.
        auto stored = tx.sql.Run(kSongTotal, {tx.playerId, chart.song, total});
        if (!stored.ok()) return SqlRefusal(stored, Data::ERRORCODE::DB_INSERTFail);
        // Nested under the new best because the song total moves only when one of the bests in it
        // does.
        if (!state.songWorldBest || total > *state.songWorldBest) {
            auto raised = tx.sql.Run(kRaiseSongWorldBest, {chart.song, tx.playerId, total, tx.now});
            if (!raised.ok()) return SqlRefusal(raised);
            // The nickname passed in is used only when this player's total was really stored;
            // otherwise the holder's is read.
            if (!raised.value().empty()) {
                out.songWorldBest = total;
                out.songWorldBestNickname = nickname;
            } else if (auto read = ReadSongWorldBest(tx, chart, out); !read.ok()) {
                return read.refusal();
            }
        }
    }

    // Compared separately from the player's own best, since the two records are stored apart. The
    // comparison merely spares a write that could not win.
    if (!state.chartWorldBest || play.score > state.chartWorldBest->score) {
        auto raised = tx.sql.Run(kRaiseChartWorldBest, {chart.song, type, level, tx.playerId, play.score,
                                                        static_cast<long long>(play.accuracy), tx.now});
        if (!raised.ok()) return SqlRefusal(raised);
        // The world best flag is set only once the database confirms the raise, so a play
        // overtaken in between does not claim it.
        if (!raised.value().empty()) {
            out.isWorldBest = true;
            out.chartWorldBest = PlayRecord{play.score, play.accuracy, 0};
        } else if (auto read = ReadChartWorldBest(tx, chart, out); !read.ok()) {
            return read.refusal();
        }
    }
    return out;
}

}  // namespace server
