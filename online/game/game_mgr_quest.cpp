// Quest progress and the red dots: the server's progress at sign-in and after each claim, and the
// local counting of what the player does in between.
#include <limits>

#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "online/game/game_mgr.h"
#include "online/game/parallel_arrays.h"
#include "online/game/quest_rules.h"

namespace online {

namespace {

using Kind = DB::Quest::KIND;
// Keeps each family's quest progress and a claimable count per kind in step with it. The server's
// full answer replaces everything, a single-family update changes one entry, and local play adds
// to families whose quest type matches. Each of these paths changes MyQuestList first, then calls
// RecountRedDot, then emits updateRedDot, so listeners read finished counts. ClearQuestRedDot is
// the exception: it lowers the count directly, and the next recount replaces its result.
constexpr Kind kKinds[] = {Kind::Daily, Kind::Weekly, Kind::Achievement};

const QuestRules::Families* KindFamilies(Kind kind) { return content::DBMgr::Ins().QuestTable.map().Find(kind); }

const std::vector<DB::Quest>* FamilyRows(Kind kind, int family) {
    const auto* families = KindFamilies(kind);
    return families ? families->Find(family) : nullptr;
}

// The sum is formed in 64 bits and then clamped, because overflow of a signed int is undefined.
// For example 2147483647 + 1 stays 2147483647 instead of turning negative.
int SaturatingAdd(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > std::numeric_limits<int>::max()   ? std::numeric_limits<int>::max()
           : sum < std::numeric_limits<int>::min() ? std::numeric_limits<int>::min()
                                                   : static_cast<int>(sum);
}

}  // namespace

void GameMgr::ClearMyQuest() {
    for (const Kind kind : kKinds) MyQuestList[kind].clear();
}

// The dot of a kind is the number of its rewards that can be claimed now, recounted from the state
// after every change: raising a family that is already at its target claims nothing more, and a
// kind whose rewards are all taken shows no dot.
void GameMgr::RecountRedDot(Kind kind) {
    // The kind's numeric value is the slot in QuestRedDotCount, so it must stay within 0..2. A
    // kind the table lacks counts 0.
    QuestRedDotCount[static_cast<int>(kind)] = QuestRules::CountClaimable(KindFamilies(kind), MyQuestList[kind]);
}

void GameMgr::SetMyQuest(const Data::PlayerQuestInfo& answer) {
    ClearMyQuest();
    QuestRedDotCount = {};
    const auto take = [&](Kind kind, const char* name, int family, int index, int amount) {
        // Progress is stored even when the table lacks the family; CountClaimable skips such
        // families, so they never raise the dot. A family repeated in the answer keeps its last
        // entry.
        MyQuestList[kind][family] = {index, amount};
        if (!FamilyRows(kind, family))
            engine::LogInfo(std::string("!!! quest progress for a family the table lacks: ") + name + " " +
                            std::to_string(family));
    };
    const auto& a = answer;
    const std::size_t daily = ParallelLength("PlayerQuestInfo daily", {a.nDeailyQuestIndex.size(), a.nDeailyQuestAmount.size()});
    // Daily and weekly arrays carry no family numbers: the position gives them, so entry 0 is
    // family 1. Achievements name their family explicitly.
    for (std::size_t i = 0; i < daily; ++i)
        take(Kind::Daily, "daily", static_cast<int>(i) + 1, a.nDeailyQuestIndex[i], a.nDeailyQuestAmount[i]);
    const std::size_t weekly = ParallelLength("PlayerQuestInfo weekly", {a.nWkeelyQuestIndex.size(), a.nWkeelyQuestAmount.size()});
    for (std::size_t i = 0; i < weekly; ++i)
        take(Kind::Weekly, "weekly", static_cast<int>(i) + 1, a.nWkeelyQuestIndex[i], a.nWkeelyQuestAmount[i]);
    const std::size_t global = ParallelLength(
        "PlayerQuestInfo achievements", {a.nGlobalQuestFamily.size(), a.nGlobalQuestIndex.size(), a.nGlobalQuestAmount.size()});
    for (std::size_t j = 0; j < global; ++j)
        take(Kind::Achievement, "achievement", a.nGlobalQuestFamily[j], a.nGlobalQuestIndex[j], a.nGlobalQuestAmount[j]);
    for (const Kind kind : kKinds) RecountRedDot(kind);
    updateRedDot.Emit();
}

void GameMgr::SetMyQuest(Kind kind, int family, int questIndex, int questAmount) {
    auto& families = MyQuestList[kind];
    // Stored before the count below, so that a family just set to -1 is already among the done
    // ones.
    families[family] = {questIndex, questAmount};
    // Family 1 of the daily and weekly kinds counts the other families of its kind that are done.
    if (kind != Kind::Achievement && family != 1 && questAmount == -1) {
        auto first = families.find(1);
        // Once family 1's own reward is taken (-1) it stays taken; overwriting it with a count
        // could make it claimable again.
        if (first != families.end() && first->second.Value != -1) {
            int done = 0;
            for (const auto& [key, info] : families)
                if (key != 1 && info.Value == -1) ++done;
            // Recounted rather than incremented, so the same claim reported twice does not count
            // twice. With families 2 and 3 at -1 and 4 still running, family 1 gets 2.
            first->second.Value = done;
        }
    }
    RecountRedDot(kind);
    updateRedDot.Emit();
}

void GameMgr::SetUpdateQeustInfo(DB::Quest::TYPE type, int add) {
    for (const Kind kind : kKinds) {
        const auto* families = KindFamilies(kind);
        if (!families) continue;
        for (const auto& [family, rows] : *families) {
            // A family's first row decides the type for the whole family; later rows are not
            // looked at.
            if (rows.empty() || rows.front().Type != type) continue;
            auto& progress = MyQuestList[kind];
            auto it = progress.find(family);
            // A family without progress starts on its first row with the added amount as its
            // value. One whose reward is taken keeps its -1, which is a marker and must not be
            // added to.
            if (it == progress.end()) progress[family] = {rows.front().ID, add};
            else if (it->second.Value != -1) it->second.Value = SaturatingAdd(it->second.Value, add);
        }
        RecountRedDot(kind);
    }
    updateRedDot.Emit();
}

void GameMgr::SetUpdateQeustShoesCount(int change) {
    // A gain and a spend feed different quest types, both as positive amounts: -3 adds 3 to
    // ShoesUsedCount. Zero changes nothing and emits nothing. The smallest int has no positive
    // counterpart, so it becomes the largest int.
    if (change > 0) SetUpdateQeustInfo(DB::Quest::TYPE::ShoesGetCount, change);
    else if (change < 0) SetUpdateQeustInfo(DB::Quest::TYPE::ShoesUsedCount, change == std::numeric_limits<int>::min()
                                                                                   ? std::numeric_limits<int>::max()
                                                                                   : -change);
}

void GameMgr::ClearQuestRedDot(int kind) {
    if (kind < 0 || kind >= static_cast<int>(QuestRedDotCount.size())) return;
    if (QuestRedDotCount[kind] > 0) --QuestRedDotCount[kind];
    updateRedDot.Emit();
}

int GameMgr::TotalQuestRedDotCount() const { return QuestRedDotCount[0] + QuestRedDotCount[1] + QuestRedDotCount[2]; }

}  // namespace online
