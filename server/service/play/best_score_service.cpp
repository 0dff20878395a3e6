// Best scores and the SSS reward list against the store.
#include "server/service/play/best_score_service.h"

#include <algorithm>
#include <climits>

#include "server/service/game_tx.h"

namespace server {
namespace {

using Data::ERRORCODE;

// Answers two read-only questions about a player's records: the bests on one song together with
// that song's world best, and the charts whose SSS reward is held. Both check the body's player id
// first, then query inside a player transaction and copy rows into parallel lists, where one index
// means the same chart in every list. The ORDER BY clauses keep that list order stable from call
// to call.
constexpr const char* kBests = R"sql(
SELECT step_type, step_level, score, accuracy, grade FROM best_score
WHERE player_id = $1 AND song = $2 ORDER BY step_type, step_level
)sql";
constexpr const char* kSongWorldBest = R"sql(
SELECT w.total, p.nickname, p.nick_uid FROM song_world_best w JOIN player p ON p.id = w.player_id WHERE w.song = $1
)sql";
constexpr const char* kSssRewards = R"sql(
SELECT song, step_type, step_level FROM sss_reward WHERE player_id = $1 ORDER BY song, step_type, step_level
)sql";

// Saturates instead of wrapping when a 64-bit column exceeds the protocol's int: 3000000000
// becomes 2147483647.
int ToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

}  // namespace

Outcome<Data::BestScore> MyBestScore(ServerContext& ctx, const PlayerRow& player, const Data::SendBestScore& body) {
    if (body.GameIDNumber != player.id) return Refuse(ERRORCODE::Unauthorized);
    Data::BestScore answer;
    answer.SongIndex = body.SongIndex;
    if (!ctx.tables.FindSong(body.SongIndex)) return answer;
    return InPlayerTransaction<Data::BestScore>(ctx, player.id, Data::PROTOCOLDATA::MY_BEST_SCORE,
                                                [&](GameTx& tx) -> Outcome<Data::BestScore> {
        auto bests = tx.sql.Run(kBests, {tx.playerId, body.SongIndex});
        if (!bests.ok()) return SqlRefusal(bests);
        for (std::size_t i = 0; i < bests.value().size(); ++i) {
            const SqlRows& r = bests.value();
            answer.StepType.push_back(ToInt(r.Int(i, 0)));
            answer.StepLevel.push_back(ToInt(r.Int(i, 1)));
            answer.Score.push_back(ToInt(r.Int(i, 2)));
            answer.Accuracy.push_back(static_cast<float>(r.Int(i, 3)) / 100.0f);
            answer.Grade.push_back(ToInt(r.Int(i, 4)));
        }
        auto world = tx.sql.Run(kSongWorldBest, {body.SongIndex});
        if (!world.ok()) return SqlRefusal(world);
        if (!world.value().empty()) {
            answer.WorldBestScore = ToInt(world.value().Int(0, 0));
            answer.WorldBestNick = world.value().Text(0, 1);
            answer.WorldBestNickUID = world.value().Text(0, 2);
        }
        return answer;
    });
}

Outcome<Data::GetSSSRewardList> SssRewardList(ServerContext& ctx, const PlayerRow& player,
                                              const Data::GameIDNumberRequest& body) {
    if (body.GameIDNumber != player.id) return Refuse(ERRORCODE::Unauthorized);
    return InPlayerTransaction<Data::GetSSSRewardList>(ctx, player.id, Data::PROTOCOLDATA::GET_MY_SSS_REWARD_LIST,
                                                       [&](GameTx& tx) -> Outcome<Data::GetSSSRewardList> {
        auto rows = tx.sql.Run(kSssRewards, {tx.playerId});
        if (!rows.ok()) return SqlRefusal(rows);
        Data::GetSSSRewardList answer;
        for (std::size_t i = 0; i < rows.value().size(); ++i) {
            answer.SongIndex.push_back(rows.value().Text(i, 0));
            answer.StepType.push_back(ToInt(rows.value().Int(i, 1)));
            answer.StepLevel.push_back(ToInt(rows.value().Int(i, 2)));
        }
        return answer;
    });
}

}  // namespace server
