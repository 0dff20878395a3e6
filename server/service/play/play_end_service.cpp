// Play end against the store.
#include "server/service/play/play_end_service.h"

#include <sodium.h>

#include <algorithm>
#include <climits>

#include "online/protocol/answer_records.h"
#include "server/service/economy/grant.h"
#include "server/service/game_tx.h"
#include "server/service/play/play_end_state.h"
#include "server/service/play/play_records.h"
#include "server/service/play/play_rewards.h"
#include "server/service/play/result_check.h"

namespace server {
namespace {

using Data::ERRORCODE;

// Ends a play inside one player transaction: EndPlay reads the state once, then refuses, resends
// the stored answer, or hands the play to Close. Close judges the body, stores records, grants
// rewards, raises quest counters and only then reads the goods back, so the answer shows the
// totals after the grants. The play_log row written last is what marks the play closed.
// ReadPlayEndState finds it by play id on the next request, with the body hash and answer a resend
// needs.
constexpr const char* kGoods = "SELECT gold_shoes, shoes, rainbow_shoes, pp, total_exp FROM player WHERE id = $1";
constexpr const char* kClose = R"sql(
INSERT INTO play_log (player_id, play_id, song, step_type, step_level, score, grade, voided, void_reason, body,
                      body_hash, answer, started_at, ended_at)
VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14)
)sql";

// SHA-256 as hex text: 32 digest bytes become 64 characters, and the extra array element holds the
// terminator sodium_bin2hex writes. Stored hashes are compared as strings, so a change of format
// here would stop resends of already closed plays from matching.
std::string BodyHash(const std::string& text) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char hex[crypto_hash_sha256_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

float Percent(int hundredths) { return static_cast<float>(hundredths) / 100.0f; }
// Saturates instead of wrapping: 3,000,000,000 becomes 2,147,483,647.
int ToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX)); }

// The defaults are the outcome of a voided play, so Judge can return early with nothing but the
// reason set.
struct Judged {
    std::string voidReason;
    SongGrade grade = SongGrade::Break_F;
    int accuracy = 0;  // hundredths
    int score = 0;
    bool completed = false;  // Result 1 and not voided: records and drops
    bool rewarded = false;   // not voided: experience, shoes, SSS reward
};

// A play with a Result other than 1 that passes VoidReason is still rewarded, with grade Break_F,
// but not completed: it keeps its score in the log yet sets no records and rolls no drop.
Judged Judge(const Data::SendResult& body, const StartedPlay& play) {
    Judged j;
    j.voidReason = VoidReason(body, play.type == 1, play.level);
    if (!j.voidReason.empty()) return j;
    const PlayGrade g = GradePlay(CountsOf(body), body.Result == 1);
    j.grade = g.grade;
    j.accuracy = g.accuracyHundredths;
    j.score = body.nScore;
    j.completed = body.Result == 1;
    j.rewarded = true;
    return j;
}

Outcome<std::string> Close(GameTx& tx, const PlayerRow& player, const std::string& bodyText,
                           const Data::SendResult& body, const PlayEndState& state, PlayDice& dice) {
    // EndPlay has already refused when there is no open play, so the optional holds a value here.
    const StartedPlay& play = *state.play;
    const Judged judged = Judge(body, play);

    // Starting from the records as read lets a voided or broken-off play still answer with the
    // standing bests.
    RecordsAfter records = RecordsAsRead(state);
    if (judged.completed) {
        auto set = SetRecords(tx, state, ChartKey{play.song, play.type, play.level},
                              PlayRecord{judged.score, judged.accuracy, static_cast<int>(judged.grade)}, player.nickname);
        if (!set.ok()) return set.refusal();
        records = std::move(set.value());
    }

    PlayRewards rewards;
    if (judged.rewarded) {
        auto granted = GrantPlayRewards(tx, play, judged.grade, judged.completed, state.sssRewardHeld, state.totalExp, dice);
        if (!granted.ok()) return granted.refusal();
        rewards = std::move(granted.value());
    }
    // Stands outside the rewarded check, so a voided play is counted too, under grade Break_F.
    if (auto counted = CountPlayQuests(tx, play, judged.grade, body.Result == 0); !counted.ok()) return counted.refusal();

    Goods goods = state.goods;
    int totalExp = state.totalExp;
    if (rewards.granted) {
        // The stored totals are read back rather than added up here, because Grant decides what is
        // really applied, for example when experience is capped. The column order must match the
        // indexes used below.
        auto after = tx.sql.Run(kGoods, {tx.playerId});
        if (!after.ok()) return SqlRefusal(after);
        if (after.value().empty()) return Refuse(ERRORCODE::DB_UPDATEFail);
        const SqlRows& r = after.value();
        goods = {ToInt(r.Int(0, 0)), ToInt(r.Int(0, 1)), ToInt(r.Int(0, 2)), ToInt(r.Int(0, 3))};
        totalExp = ToInt(r.Int(0, 4));
    }

    Data::ReceiveResult a;
    a.Grade = static_cast<int>(judged.grade);
    a.Score = judged.score;
    a.Accuracy = Percent(judged.accuracy);
    a.IsMyBest = records.isMyBest;
    if (records.myBest) {
        a.MyBestGrade = records.myBest->grade;
        a.MyBestScore = ToInt(records.myBest->score);
        a.MyBestAccuracy = Percent(records.myBest->accuracy);
    }
    a.IsWorldBest = records.isWorldBest;
    if (records.chartWorldBest) {
        a.WorldBestScore = ToInt(records.chartWorldBest->score);
        a.WorldBestAccuracy = Percent(records.chartWorldBest->accuracy);
    }
    a.WorldBestTotalScore = ToInt(records.songWorldBest);
    a.WorldBestTotalScoreNickname = records.songWorldBestNickname;
    a.GoldShoes = goods.goldShoes;
    a.Shoes = goods.shoes;
    a.RainbowShoes = goods.rainbowShoes;
    a.PP = goods.pp;
    a.TotalExp = totalExp;
    // The difference of the stored totals, not the amount asked for: 950 before and 1000 after
    // gives 50, even if a larger grant was capped at 1000. Without a grant both totals are the
    // same and this is 0.
    a.AddExp = totalExp - state.totalExp;
    a.IsLevelUp = LevelOf(tx.ctx.tables, totalExp) > LevelOf(tx.ctx.tables, state.totalExp);
    a.AddShoes = rewards.addShoes;
    a.SSSReward = rewards.sssReward;
    a.Drop1MainType = rewards.drop.kind;
    a.Drop1SubType = rewards.drop.sub;
    a.Drop1Value = rewards.drop.value;
    std::string answer = engine::WriteRecord(a);

    // The answer is serialized first so that the log holds the exact text being returned, which a
    // resend then receives unchanged.
    auto closed = tx.sql.Run(kClose, {tx.playerId, play.playId, play.song, static_cast<long long>(play.type),
                                      static_cast<long long>(play.level), static_cast<long long>(judged.score),
                                      static_cast<long long>(judged.grade), judged.voidReason.empty() ? 0LL : 1LL,
                                      judged.voidReason, bodyText, BodyHash(bodyText), answer, play.startedAt, tx.now});
    if (!closed.ok()) return SqlRefusal(closed, ERRORCODE::DB_INSERTFail);
    return answer;
}

}  // namespace

Outcome<std::string> EndPlay(ServerContext& ctx, const PlayerRow& player, const std::string& bodyText,
                             const Data::SendResult& body, PlayDice& dice) {
    return InPlayerTransaction<std::string>(ctx, player.id, Data::PROTOCOLDATA::PLAY_END,
                                            [&](GameTx& tx) -> Outcome<std::string> {
        // The record part of this state belongs to the chart named in the body, so it may only be
        // used once the body is known to match the open play.
        auto state = ReadPlayEndState(tx, body);
        if (!state.ok()) return state.refusal();
        const PlayEndState& s = state.value();
        if (!s.play) return Refuse(ERRORCODE::NotFoundPlayerSetting);
        const StartedPlay& play = *s.play;
        if (play.closed) {
            // Tested before the age and chart checks, so a resend is answered even after the open
            // play's time limit has passed. A different body for a closed play is refused.
            if (play.closedBodyHash == BodyHash(bodyText)) return play.closedAnswer;
            return Refuse(ERRORCODE::NotFoundPlayerSetting);
        }
        // A play aged exactly the limit is still accepted; one second more is refused.
        if (tx.now - play.startedAt > tx.ctx.settings.open_play_ttl_seconds) return Refuse(ERRORCODE::NotFoundPlayerSetting);
        if (body.strSongIndex != play.song || body.nStepType != play.type || body.nStepLevel != play.level)
            return Refuse(ERRORCODE::DifferentSongIndex);
        return Close(tx, player, bodyText, body, s, dice);
    });
}

}  // namespace server
