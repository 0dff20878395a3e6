// PLAY_END: closes the player's open play with its result and answers with the play's grade, records,
// rewards and the goods totals after everything.
//
// - The latest start is closed and the body is byte-identical to the one that closed it: the game is
//   resending after a lost answer, so the stored answer is sent again and nothing is applied twice.
//   While the latest start is still open the body is a new result even when it repeats the last one
//   (two flawless plays of a chart send the same numbers).
// - No open play, or one older than open_play_ttl_seconds: NotFoundPlayerSetting. A chart other than
//   the open play's: DifferentSongIndex.
// - A result no honest game can send is voided: grade Break_F, score and accuracy 0, no records, no
//   rewards, no drop; it is kept in the play log with voided = 1 and the reason.
// - Records (bests, world bests) and the drop come from completed plays only.
#pragma once

#include <string>

#include "online/protocol/request_records.h"
#include "server/service/outcome.h"
#include "server/service/play/play_dice.h"
#include "server/service/server_context.h"

namespace server {

// `bodyText` is the envelope's strJson as it arrived (its hash identifies a resend); `body` is it
// read. The answer is the ReceiveResult record's JSON text.
Outcome<std::string> EndPlay(ServerContext& ctx, const PlayerRow& player, const std::string& bodyText,
                             const Data::SendResult& body, PlayDice& dice);

}  // namespace server
