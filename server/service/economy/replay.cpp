// The replay table: one row per player and request kind.
#include "server/service/economy/replay.h"

#include <sodium.h>

#include "online/protocol/envelope.h"

namespace server {

// Keeps the last answer for each player and request kind, so that a repeated body can be
// recognised by its SHA-256 hash. BodyHash makes the key, FindReplay returns the answer if the
// stored hash equals it, and KeepReplay overwrites the row after a successful request.
std::string BodyHash(std::string_view body) {
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(body.data()), body.size());
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char b : digest) {
        // High half first, so byte 0x3f becomes "3f" and the digest 64 characters.
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

Outcome<std::optional<StoredAnswer>> FindReplay(GameTx& tx, const std::string& bodyHash) {
    auto r = tx.sql.Run("SELECT body_hash, answer, at FROM replay WHERE player_id = $1 AND kind = $2",
                        {tx.playerId, static_cast<long long>(tx.kind)});
    if (!r.ok()) return SqlRefusal(r);
    if (r.value().empty() || r.value().Text(0, 0) != bodyHash) return std::optional<StoredAnswer>{};
    const auto packet = Data::MakeJsonToPacketData(r.value().Text(0, 1));
    // An unreadable stored answer is no resend to replay: the request is treated as new.
    if (!packet) return std::optional<StoredAnswer>{};
    return std::optional<StoredAnswer>{StoredAnswer{*packet, r.value().Int(0, 2)}};
}

// The upsert replaces hash, answer and time together, so a hash is not left beside another
// request's answer.
Outcome<Nothing> KeepReplay(GameTx& tx, const std::string& bodyHash, const Data::RecvPacket& answer) {
    auto r = tx.sql.Run(
        "INSERT INTO replay (player_id, kind, body_hash, answer, at) VALUES ($1, $2, $3, $4, $5) "
        "ON CONFLICT (player_id, kind) DO UPDATE SET body_hash = excluded.body_hash, answer = excluded.answer, "
        "at = excluded.at",
        {tx.playerId, static_cast<long long>(tx.kind), bodyHash, Data::WriteRecvPacket(answer), tx.now});
    if (!r.ok()) return SqlRefusal(r, Data::ERRORCODE::DB_INSERTFail);
    return Nothing{};
}

}  // namespace server
