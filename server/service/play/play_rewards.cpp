// Play rewards and quest counters.
#include "server/service/play/play_rewards.h"

#include <algorithm>
#include <climits>
#include <set>

#include "server/service/economy/grant.h"
#include "server/service/play/drop_roll.h"
#include "server/service/play/play_items.h"

namespace server {
namespace {

// Turns a judged play into grants and quest counts. GrantPlayRewards gives experience, shoes, the
// SSS reward and the drop in that order, and the drop comes last because its chance depends on the
// level reached with the new experience. Each grant that goes through sets the flag that tells the
// play end to read the goods again. CountPlayQuests is separate and also runs for plays that earn
// nothing. Any refusal ends the work at once and is passed up.
enum RewardType : int { kGoldShoes = 1, kShoes = 2, kMusic = 3, kExp = 7 };
// The numbers do not follow the order of the grades: AA and AAA come after SSS. CountPlayQuests
// therefore maps each grade by hand and cannot compute the type from it.
enum QuestType : int {
    kPlayClearCount = 2,
    kAGradeCount = 3,
    kSGradeCount = 4,
    kSSGradeCount = 5,
    kSSSGradeCount = 6,
    kGameOverCount = 7,
    kAAGradeCount = 8,
    kAAAGradeCount = 9,
    kBasePerLevelSSSCount = 100,
};

constexpr const char* kOwnedSongs = "SELECT song FROM unlocked_song WHERE player_id = $1";
constexpr const char* kSssReward = R"sql(
INSERT INTO sss_reward (player_id, song, step_type, step_level, gold_shoes, at) VALUES ($1, $2, $3, $4, $5, $6)
)sql";

// The grade is the index, from 0 for Break_F to 10 for SSS. A table that is too short or empty
// pays 0 for the grades it lacks.
int RewardByGrade(const std::vector<int>& table, SongGrade grade) {
    const auto i = static_cast<std::size_t>(grade);
    return i < table.size() ? table[i] : 0;
}

// A product of settings and table values, refused rather than wrapped when it leaves int32.
Outcome<int> Product(long long a, long long b) {
    // Multiplied in 64 bits before the range test: 50,000 x 50,000 = 2,500,000,000 is above
    // INT_MAX and is refused.
    const long long v = a * b;
    if (v > INT_MAX || v < INT_MIN) return Refuse(Data::ERRORCODE::DB_UPDATEFail);
    return static_cast<int>(v);
}

// Returns a default Granted, whose kind 0 means no drop, when every drop song is owned and the
// shoes setting is 0 or less.
Outcome<Granted> GrantDrop(GameTx& tx, PlayDice& dice) {
    auto owned = tx.sql.Run(kOwnedSongs, {tx.playerId});
    if (!owned.ok()) return SqlRefusal(owned);
    std::set<std::string> songs;
    for (std::size_t i = 0; i < owned.value().size(); ++i) songs.insert(owned.value().Text(i, 0));
    const std::string song = PickDropSong(tx.ctx.tables, songs, dice);
    if (!song.empty()) return Grant(tx, kMusic, song, 1);
    if (tx.ctx.settings.drop_shoes <= 0) return Granted{};
    return Grant(tx, kShoes, "", tx.ctx.settings.drop_shoes);
}

}  // namespace

Outcome<PlayRewards> GrantPlayRewards(GameTx& tx, const StartedPlay& play, SongGrade grade, bool completed,
                                      bool sssRewardHeld, int totalExpBefore, PlayDice& dice) {
    const Settings& settings = tx.ctx.settings;
    PlayRewards out;

    // A chart level below 1 counts as 1. With 12 experience for the grade, level 15 gives 180 and
    // level 0 gives 12.
    auto exp = Product(RewardByGrade(settings.play_reward_exp_per_level, grade), std::max(play.level, 1));
    if (!exp.ok()) return exp.refusal();
    int totalExp = totalExpBefore;
    if (exp.value() > 0) {
        auto granted = Grant(tx, kExp, "", exp.value());
        if (!granted.ok()) return granted.refusal();
        out.granted = true;
        // A local estimate of the new total, used only for the drop chance; the sum is made in 64
        // bits so that it cannot overflow before the cap.
        totalExp = static_cast<int>(std::min<long long>(INT_MAX, static_cast<long long>(totalExpBefore) + exp.value()));
    }

    if (const int shoes = RewardByGrade(settings.play_reward_shoes, grade); shoes > 0) {
        auto granted = Grant(tx, kShoes, "", shoes);
        if (!granted.ok()) return granted.refusal();
        // Reports the value Grant returned, not the amount requested.
        out.addShoes = granted.value().value;
        out.granted = true;
    }

    // Needs an item of kind 2 bought at the play start. GradePlay gives SSS only to a completed
    // play, so no separate check is needed.
    if (grade == SongGrade::SSS && play.s > 0 && !sssRewardHeld) {
        if (const CheerRow* row = CheerFor(tx.ctx.tables, 2, play.s)) {
            auto gold = Product(settings.sss_reward_base, row->effectValue);
            if (!gold.ok()) return gold.refusal();
            if (gold.value() > 0) {
                auto granted = Grant(tx, kGoldShoes, "", gold.value());
                if (!granted.ok()) return granted.refusal();
                // This row is what later starts and ends read as "already held", so it must be
                // written along with the gold shoes or the chart could pay again. Nothing is
                // stored when the reward comes to 0, which leaves the chart open.
                auto stored = tx.sql.Run(kSssReward, {tx.playerId, play.song, static_cast<long long>(play.type),
                                                      static_cast<long long>(play.level),
                                                      static_cast<long long>(gold.value()), tx.now});
                if (!stored.ok()) return SqlRefusal(stored, Data::ERRORCODE::DB_INSERTFail);
                out.sssReward = gold.value();
                out.granted = true;
            }
        }
    }

    if (completed) {
        // The chance follows the level the play's experience has just given; the exp cap only
        // matters above the last row, which has no drop rate of its own to lose.
        const double chance = DropChance(tx.ctx.tables, LevelOf(tx.ctx.tables, totalExp), play.l);
        // The chance is rolled before a song is picked, so scripted dice must supply their values
        // in that order.
        if (RollDrop(dice, chance)) {
            auto drop = GrantDrop(tx, dice);
            if (!drop.ok()) return drop.refusal();
            out.drop = drop.value();
            out.granted = out.granted || drop.value().kind != 0;
        }
    }
    return out;
}

// Collects the counter types first, then raises them one by one. Grades below A add no counter of
// their own.
Outcome<Nothing> CountPlayQuests(GameTx& tx, const StartedPlay& play, SongGrade grade, bool brokenOff) {
    std::vector<int> types{kPlayClearCount};
    switch (grade) {
        case SongGrade::A: types.push_back(kAGradeCount); break;
        case SongGrade::AA: types.push_back(kAAGradeCount); break;
        case SongGrade::AAA: types.push_back(kAAAGradeCount); break;
        case SongGrade::S: types.push_back(kSGradeCount); break;
        case SongGrade::SS: types.push_back(kSSGradeCount); break;
        case SongGrade::SSS:
            types.push_back(kSSSGradeCount);
            // Level 12 raises type 112 on top of the general SSS counter.
            if (play.type == 0 && play.level >= 1 && play.level <= 30) types.push_back(kBasePerLevelSSSCount + play.level);
            break;
        default: break;
    }
    if (brokenOff) types.push_back(kGameOverCount);
    for (const int type : types)
        if (auto counted = CountQuest(tx, type); !counted.ok()) return counted.refusal();
    return Nothing{};
}

}  // namespace server
