// Quest list and claims.
#include "server/service/economy/quest_service.h"

#include "server/service/economy/grant.h"
#include "server/service/economy/quest_book.h"
#include "server/service/economy/replay.h"

namespace server {
namespace {

using Data::ERRORCODE;

// Lists a player's quests and pays out finished ones. PlayerQuestInfo also records which daily and
// weekly periods the list was built for, and CompleteQuest refuses a claim made against an older
// list. A claim runs in a fixed order: replay, period, place and amount checks, then the grant,
// the quest-clear count, a fresh read of the places and the move to the next quest. The fresh read
// matters because the grant and the count may both change the places read at the start.
enum { kQuestClear = 0 };

// The result points into the given vector, which must outlive it.
const QuestFamily* FindFamily(const std::vector<QuestFamily>& families, int kind, int family) {
    for (const QuestFamily& f : families)
        if (f.kind == kind && f.family == family) return &f;
    return nullptr;
}

// Whether the stored answer still describes the family: nothing has moved it since that claim.
bool StillAsAnswered(const QuestPlaces& places, const Data::RecvPacket& stored) {
    const auto answer = engine::ReadRecord<Data::ReceiveQuestReward>(stored.strJson);
    // An answer that cannot be read counts as outdated, and the claim goes through the normal
    // checks.
    if (!answer) return false;
    const auto it = places.find({answer->Kind, answer->Family});
    // If a claim left the family at quest 12 with amount 3, a resend is replayed while the entry
    // still reads 12 and 3; an amount of 4 ends that.
    return it != places.end() && it->second.questId == answer->Quest && it->second.amount == answer->Amount;
}

// These are the periods of the last list sent, kept apart from the ones ApplyQuestResets uses.
Outcome<std::pair<long long, long long>> QuestInfoPeriods(GameTx& tx) {
    auto r = tx.sql.Run("SELECT quest_info_daily_period, quest_info_weekly_period FROM player WHERE id = $1", {tx.playerId});
    if (!r.ok()) return SqlRefusal(r);
    if (r.value().empty()) return Refuse(ERRORCODE::DB_UPDATEFail);
    return std::make_pair(r.value().Int(0, 0), r.value().Int(0, 1));
}

}  // namespace

Outcome<Data::PlayerQuestInfo> PlayerQuestInfo(GameTx& tx) {
    const auto places = ReadQuestPlaces(tx);
    if (!places.ok()) return places.refusal();
    Data::PlayerQuestInfo out;
    for (const QuestFamily& family : QuestFamilies(tx.ctx.tables)) {
        // The index and amount lists run in parallel. The daily and weekly ones carry no family
        // number, so their position in table order is all that ties an entry to its family.
        const QuestPlace place = PlaceOf(places.value(), family);
        if (family.kind == kDailyQuest) {
            out.nDeailyQuestIndex.push_back(place.questId);
            out.nDeailyQuestAmount.push_back(place.amount);
        } else if (family.kind == kWeeklyQuest) {
            out.nWkeelyQuestIndex.push_back(place.questId);
            out.nWkeelyQuestAmount.push_back(place.amount);
        } else {
            out.nGlobalQuestFamily.push_back(family.family);
            out.nGlobalQuestIndex.push_back(place.questId);
            out.nGlobalQuestAmount.push_back(place.amount);
        }
    }
    // Claims compare against the periods of the list the game now shows.
    auto r = tx.sql.Run("UPDATE player SET quest_info_daily_period = $2, quest_info_weekly_period = $3 WHERE id = $1",
                        {tx.playerId, DailyPeriod(tx.now), WeeklyPeriod(tx.now)});
    if (!r.ok()) return SqlRefusal(r);
    return out;
}

Outcome<Data::RecvPacket> CompleteQuest(GameTx& tx, const Data::SendQuestReward& body, const std::string& bodyHash) {
    // Reading first also applies due resets, so a daily claim answered yesterday no longer matches
    // its entry and is not replayed.
    const auto before = ReadQuestPlaces(tx);
    if (!before.ok()) return before.refusal();
    const auto stored = FindReplay(tx, bodyHash);
    if (!stored.ok()) return stored.refusal();
    if (stored.value() && StillAsAnswered(before.value(), stored.value()->answer)) return stored.value()->answer;

    const auto periods = QuestInfoPeriods(tx);
    if (!periods.ok()) return periods.refusal();
    // A list fetched at 23:59 and a claim at 00:01 end here. Achievements have no period and skip
    // both tests.
    if (body.Kind == kDailyQuest && periods.value().first < DailyPeriod(tx.now)) return Refuse(ERRORCODE::ResetTimeDaily);
    if (body.Kind == kWeeklyQuest && periods.value().second < WeeklyPeriod(tx.now)) return Refuse(ERRORCODE::ResetTimeWeekly);

    const std::vector<QuestFamily> families = QuestFamilies(tx.ctx.tables);
    const QuestFamily* family = FindFamily(families, body.Kind, body.Family);
    // Null for an unknown family as well as for a quest that belongs to another one.
    const QuestRow* row = family ? family->Find(body.Quest) : nullptr;
    if (!row) return Refuse(ERRORCODE::NotFoundQuestInfo);
    const QuestPlace place = PlaceOf(before.value(), *family);
    // Only the quest the family stands at can be claimed, not an earlier or later one of its
    // chain.
    if (place.questId != body.Quest || place.amount == -1) return Refuse(ERRORCODE::DifferentQuestInfo);
    if (place.amount < row->value) return Refuse(ERRORCODE::LackQuestAmount);

    const auto granted = Grant(tx, row->rewardMainType, row->rewardSubType, row->rewardValue);
    if (!granted.ok()) return granted.refusal();
    // Every quest-clear family counts this claim, the claimed one too, before the claimed family moves on.
    if (auto q = CountQuest(tx, kQuestClear, 1); !q.ok()) return q.refusal();
    const auto after = ReadQuestPlaces(tx);
    if (!after.ok()) return after.refusal();
    QuestPlace next = PlaceOf(after.value(), *family);
    // The amount carries over along the chain: a quest needing 10, claimed at 12, starts its
    // successor at 12. With no successor in the family, the quest is marked taken.
    if (row->nextQuest != 0 && family->Find(row->nextQuest)) next.questId = row->nextQuest;
    else next = QuestPlace{row->id, -1};
    if (auto w = WriteQuestPlace(tx, *family, next); !w.ok()) return w.refusal();

    // Family 1 of a daily or weekly kind counts the other families of its kind that are taken.
    if (body.Kind != kAchievement && body.Family != 1 && next.amount == -1) {
        const QuestFamily* first = FindFamily(families, body.Kind, 1);
        QuestPlaces places = after.value();
        // Puts the move just written into the local copy, so the count below includes it without
        // another read.
        places[{family->kind, family->family}] = next;
        // Once the reward of family 1 is taken, its -1 must not be overwritten by a number.
        if (first && PlaceOf(places, *first).amount != -1) {
            int taken = 0;
            for (const QuestFamily& f : families)
                if (f.kind == body.Kind && f.family != 1 && PlaceOf(places, f).amount == -1) ++taken;
            // The number is counted afresh, not raised by one: with three other families taken it
            // becomes 3, replacing whatever stood there.
            if (auto w = WriteQuestPlace(tx, *first, QuestPlace{PlaceOf(places, *first).questId, taken}); !w.ok())
                return w.refusal();
        }
    }

    // Carries the place after the move, which is what StillAsAnswered compares when the same body
    // comes again.
    const Data::RecvPacket answer = Data::MakeAnswerPacket(
        tx.kind, Data::ReceiveQuestReward{body.Kind, body.Family, next.questId, next.amount, granted.value().kind,
                                          granted.value().sub, granted.value().value});
    if (auto kept = KeepReplay(tx, bodyHash, answer); !kept.ok()) return kept.refusal();
    return answer;
}

}  // namespace server
