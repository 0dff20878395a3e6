// Event rewards at sign-in and after a level-up: login (type 0) once per UTC day per event, return (3)
// once per event after N days of absence, level-up (2) once per new highest level. One reward per
// answer, goods only; "no event" and "already claimed" are answers with RewardMainType 0, never errors,
// because an error on the sign-in screen stops the hand-over.
#pragma once

#include "online/protocol/request_records.h"
#include "online/protocol/answer_records.h"
#include "server/service/game_tx.h"

namespace server {

enum EventType { kLoginEvent = 0, kLevelUpEvent = 2, kReturnEvent = 3 };

// `endpointType` is the type of the endpoint the request came to; a body naming another type gets
// no reward.
Outcome<Data::ReceiveEventReward> ClaimEvent(GameTx& tx, int endpointType, const Data::ReceiveEventData& body);

}  // namespace server
