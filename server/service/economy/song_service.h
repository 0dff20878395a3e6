// The player's songs: the list of every song owned from any source, and unlocking a song for goods.
#pragma once

#include <string>

#include "online/protocol/answer_records.h"
#include "online/protocol/envelope.h"
#include "online/protocol/request_records.h"
#include "server/service/game_tx.h"

namespace server {

Outcome<Data::UnLockSongList> PlayerSongList(GameTx& tx);

// Pays the song's price in the goods of its lock type and unlocks it. An identical resend right after
// an unlock gets that unlock's answer again rather than "already owned".
Outcome<Data::RecvPacket> UnlockSong(GameTx& tx, const Data::SendBestScore& body, const std::string& bodyHash);

}  // namespace server
