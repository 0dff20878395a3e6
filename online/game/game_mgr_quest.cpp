// Quest progress and the red dots: the server's progress at sign-in and after each claim, and the
// local counting of what the player does in between.
#include <limits>

#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "online/game/game_mgr.h"

namespace online {

namespace {

using Kind = DB::Quest::KIND;
// Sign-out clearing and local counting both walk this list, so a kind left out of it would be
// neither cleared nor counted.
constexpr Kind kKinds[] = {Kind::Daily, Kind::Weekly, Kind::Achievement};

// Null when the table lacks the kind or the family; callers test for it before reading rows.
const std::vector<DB::Quest>* FamilyRows(Kind kind, int family) {
    const auto* families = content::DBMgr::Ins().QuestTable.map().Find(kind);
    return families ? families->Find(family) : nullptr;
}

// Adds in 64 bits and clamps, so a full counter stays at the int maximum instead of wrapping
// negative, where -1 would read as a claimed reward.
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

// One claimable reward more for the kind when the family's current quest has reached its target. It
// counts again each time progress is raised while at or above the target.
void GameMgr::RedDotTest(Kind kind, int family) {
    const auto* rows = FamilyRows(kind, family);
    if (!rows) return;
    // The index operator adds a zero record if none exists; the callers here store the family's
    // progress before calling.
    const QuestInfo& progress = MyQuestList[kind][family];
    for (const DB::Quest& row : *rows) {
        if (row.ID != progress.Index) continue;
        // With a target of 5, a value of 5 or 7 counts, while 4 or the claimed mark -1 does not.
        if (progress.Value != -1 && progress.Value >= row.Value) ++QuestRedDotCount[static_cast<int>(kind)];
        return;
    }
}

// Replaces all progress with the server's. The red dot counts go back to zero first because
// RedDotTest only adds to them.
void GameMgr::SetMyQuest(const Data::PlayerQuestInfo& answer) {
    ClearMyQuest();
    QuestRedDotCount = {};
    const auto take = [&](Kind kind, const char* name, int family, int index, int amount) {
        // Stored even when the table lacks the family; only the red dot test is skipped and a line
        // logged.
        MyQuestList[kind][family] = {index, amount};
        if (FamilyRows(kind, family)) RedDotTest(kind, family);
        else engine::LogInfo(std::string("!!! quest progress for a family the table lacks: ") + name + " " +
                             std::to_string(family));
    };
    // Daily and weekly answers carry no family numbers: position 0 is family 1, position 1 is
    // family 2. The shorter array ends the loop.
    for (std::size_t i = 0; i < answer.nDeailyQuestIndex.size() && i < answer.nDeailyQuestAmount.size(); ++i)
        take(Kind::Daily, "daily", static_cast<int>(i) + 1, answer.nDeailyQuestIndex[i], answer.nDeailyQuestAmount[i]);
    for (std::size_t i = 0; i < answer.nWkeelyQuestIndex.size() && i < answer.nWkeelyQuestAmount.size(); ++i)
        take(Kind::Weekly, "weekly", static_cast<int>(i) + 1, answer.nWkeelyQuestIndex[i], answer.nWkeelyQuestAmount[i]);
    // Achievements name their family explicitly, so three arrays bound this loop.
    for (std::size_t j = 0; j < answer.nGlobalQuestFamily.size() && j < answer.nGlobalQuestIndex.size() &&
                            j < answer.nGlobalQuestAmount.size();
         ++j)
        take(Kind::Achievement, "achievement", answer.nGlobalQuestFamily[j], answer.nGlobalQuestIndex[j],
             answer.nGlobalQuestAmount[j]);
}

// Stores one family's progress, then refreshes the family 1 counter when the change is a claim in
// another daily or weekly family.
void GameMgr::SetMyQuest(Kind kind, int family, int questIndex, int questAmount) {
    auto& families = MyQuestList[kind];
    families[family] = {questIndex, questAmount};
    RedDotTest(kind, family);
    // Family 1 of the daily and weekly kinds counts the other families of its kind that are done.
    if (kind != Kind::Achievement && family != 1 && questAmount == -1) {
        auto first = families.find(1);
        // A family 1 whose own reward has been taken keeps its -1; a recount would make it
        // claimable again.
        if (first != families.end() && first->second.Value != -1) {
            // Counted afresh rather than incremented, so the same claim applied twice does not
            // count twice. With families 2 and 4 at -1 and 3 at 6, the result is 2.
            int done = 0;
            for (const auto& [key, info] : families)
                if (key != 1 && info.Value == -1) ++done;
            first->second.Value = done;
            RedDotTest(kind, 1);
        }
    }
    updateRedDot.Emit();
}

void GameMgr::SetUpdateQeustInfo(DB::Quest::TYPE type, int add) {
    for (const Kind kind : kKinds) {
        const auto* families = content::DBMgr::Ins().QuestTable.map().Find(kind);
        if (!families) continue;
        for (const auto& [family, rows] : *families) {
            // The first row's type stands for the whole family.
            if (rows.empty() || rows.front().Type != type) continue;
            auto& progress = MyQuestList[kind];
            auto it = progress.find(family);
            // A family without progress starts at its first row with the added amount; a claimed
            // one stays at -1.
            if (it == progress.end()) progress[family] = {rows.front().ID, add};
            else if (it->second.Value != -1) it->second.Value = SaturatingAdd(it->second.Value, add);
            RedDotTest(kind, family);
        }
    }
    updateRedDot.Emit();
}

// Turns a signed change into one of two counters: 3 adds 3 to ShoesGetCount, -5 adds 5 to
// ShoesUsedCount, and 0 does nothing. The smallest int has no positive counterpart, so it becomes
// the largest int.
void GameMgr::SetUpdateQeustShoesCount(int change) {
    if (change > 0) SetUpdateQeustInfo(DB::Quest::TYPE::ShoesGetCount, change);
    else if (change < 0) SetUpdateQeustInfo(DB::Quest::TYPE::ShoesUsedCount, change == std::numeric_limits<int>::min()
                                                                                   ? std::numeric_limits<int>::max()
                                                                                   : -change);
}

// An index out of range returns without a signal; a count already at zero stays there, but
// listeners are still told.
void GameMgr::ClearQuestRedDot(int kind) {
    if (kind < 0 || kind >= static_cast<int>(QuestRedDotCount.size())) return;
    if (QuestRedDotCount[kind] > 0) --QuestRedDotCount[kind];
    updateRedDot.Emit();
}

int GameMgr::TotalQuestRedDotCount() const { return QuestRedDotCount[0] + QuestRedDotCount[1] + QuestRedDotCount[2]; }

}  // namespace online
