// The quest list and quest claims. Claims check that the game's view of the quests is from the current
// daily and weekly period (the game refreshes quests only at sign-in), that the claimed quest is the
// family's current one and complete; a claim pays, counts as a quest clear, moves the family along its
// chain (progress carried) or marks it taken, and updates family 1's count of taken families.
#pragma once

#include <string>

#include "online/protocol/answer_records.h"
#include "online/protocol/envelope.h"
#include "online/protocol/request_records.h"
#include "server/service/game_tx.h"

namespace server {

Outcome<Data::PlayerQuestInfo> PlayerQuestInfo(GameTx& tx);

// An identical resend of the last claim, while nothing has moved that family since, gets the same
// answer again instead of a second reward.
Outcome<Data::RecvPacket> CompleteQuest(GameTx& tx, const Data::SendQuestReward& body, const std::string& bodyHash);

}  // namespace server
