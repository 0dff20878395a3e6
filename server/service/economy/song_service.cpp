// Song list and unlocks.
#include "server/service/economy/song_service.h"

#include "server/service/economy/grant.h"
#include "server/service/economy/player_state.h"
#include "server/service/economy/replay.h"

namespace server {
namespace {

using Data::ERRORCODE;

// Lists a player's songs and sells locked ones for goods. UnlockSong checks ownership before
// anything else, because that is where a resend is told apart from a second purchase; then come
// the lock type, the balance, the payment and the unlock, and finally the answer is kept for
// replay. The value 3 has two separate meanings here: kDropLock is compared with a song's lock
// type, while kMusic is the reward kind passed to Grant.
enum { kDropLock = 3, kDailyLock = 7, kMusic = 3 };

}  // namespace

Outcome<Data::UnLockSongList> PlayerSongList(GameTx& tx) {
    auto r = tx.sql.Run("SELECT song FROM unlocked_song WHERE player_id = $1 ORDER BY at, song", {tx.playerId});
    if (!r.ok()) return SqlRefusal(r);
    Data::UnLockSongList out;
    for (std::size_t i = 0; i < r.value().size(); ++i) out.SongIndex.push_back(r.value().Text(i, 0));
    return out;
}

Outcome<Data::RecvPacket> UnlockSong(GameTx& tx, const Data::SendBestScore& body, const std::string& bodyHash) {
    const SongRow* song = tx.ctx.tables.FindSong(body.SongIndex);
    if (!song) return Refuse(ERRORCODE::DifferentSongIndex);
    auto owned = tx.sql.Run("SELECT 1 FROM unlocked_song WHERE player_id = $1 AND song = $2", {tx.playerId, song->id});
    if (!owned.ok()) return SqlRefusal(owned);
    if (!owned.value().empty()) {
        // The last unlock's resend: the song is owned because of it.
        const auto stored = FindReplay(tx, bodyHash);
        if (!stored.ok()) return stored.refusal();
        if (stored.value()) return stored.value()->answer;
        return Refuse(ERRORCODE::UNLOCKSONG_DUPLICATION);
    }
    if (song->lockType == kDropLock || song->lockType == kDailyLock) return Refuse(ERRORCODE::IsDropMusic);
    // Free songs, and lock types the game does not know (it treats them as free), are never sold.
    if (!IsGoodsKind(song->lockType)) return Refuse(ERRORCODE::UNLOCKSONG_DUPLICATION);
    const auto player = ReadEconomyPlayer(tx);
    if (!player.ok()) return player.refusal();
    if (Balance(player.value().goods, song->lockType) < song->lockValue) return Refuse(ERRORCODE::UnlockSongLackOfGoods);
    if (auto paid = Grant(tx, song->lockType, "", -song->lockValue); !paid.ok()) return paid.refusal();
    if (auto unlocked = Grant(tx, kMusic, song->id, 1); !unlocked.ok()) return unlocked.refusal();
    const Data::RecvPacket answer =
        Data::MakeAnswerPacket(tx.kind, Data::UnLockSongIndex{song->id, song->lockType, -song->lockValue});
    if (auto kept = KeepReplay(tx, bodyHash, answer); !kept.ok()) return kept.refusal();
    return answer;
}

}  // namespace server
