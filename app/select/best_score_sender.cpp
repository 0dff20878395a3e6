// The web manager sends the request on its own routine and may resend it after a failed transfer,
// long after the screen is gone: the answer handler checks that this sender still lives.
#include "app/select/best_score_sender.h"

#include "engine/codec/json_record.h"
#include "engine/core/log.h"
#include "online/game/game_mgr.h"
#include "online/protocol/answer_records.h"
#include "online/web/web_manager.h"

namespace app {

BestScoreSender::BestScoreSender(BestScoreRequests& requests) : requests_(requests) {
    // The stored callback holds `this`, so the sender must stay at one address and take the
    // callback back when it dies.
    requests_.set_send([this](const std::string& songIndex) { Send(songIndex); });
}

// The requests may outlive this sender: they must not call into it then.
BestScoreSender::~BestScoreSender() {
    requests_.set_send({});
}

// Looks up without inserting, so asking about a song never creates a record that would make it
// look known. With no game state the song counts as unknown and is requested.
bool BestScoreSender::IsKnown(const std::string& songIndex) {
    const auto* game = online::GameMgr::Ins();
    return game && game->MyBestScoreList.contains(songIndex);
}

void BestScoreSender::StoreBestScore(std::map<std::string, online::MyBestScore>& list,
                                     const Data::BestScore& answer) {
    // Indexing creates the record when the song has none yet, so adding and updating take the same
    // path.
    list[answer.SongIndex].Set(answer);
}

void BestScoreSender::Send(const std::string& songIndex) {
    auto* web = online::WebManager::Ins();
    if (!web) {
        engine::LogWarning("BestScoreSender: no web manager to ask the best scores of " + songIndex);
        // This runs inside SendPKBestScore, which has already marked the song as in flight.
        // Without the failure report the mark would stay, and later unknown songs would only wait
        // behind it.
        requests_.OnFailed(songIndex);
        return;
    }
    const std::string envelope = online::WebManager::MakePacket(
        Data::PROTOCOLDATA::MY_BEST_SCORE, online::WebManager::MakeSongIndexToJson(songIndex));
    web->Send(
        envelope, "get_best_score.php",
        [this, life = liveness_.watch(), songIndex](const Data::RecvPacket& packet) {
            if (life.alive()) ReceivePK(songIndex, packet);
        },
        false);
}

// Each path reports to the requests exactly once, by OnAnswer or OnFailed, which frees the place
// in flight.
void BestScoreSender::ReceivePK(const std::string& songIndex, const Data::RecvPacket& packet) {
    if (packet.eDType == Data::PROTOCOLDATA::MY_BEST_SCORE) {
        auto answer = engine::ReadRecord<Data::BestScore>(packet.strJson);
        auto* game = online::GameMgr::Ins();
        if (answer && game) {
            // An answer that names no song is taken to be for the song asked; otherwise it would
            // be filed under an empty key.
            if (answer->SongIndex.empty()) answer->SongIndex = songIndex;
            if (answer->SongIndex != songIndex)
                engine::LogWarning("BestScoreSender: asked for " + songIndex + ", answered for " +
                                   answer->SongIndex);
            StoreBestScore(game->MyBestScoreList, *answer);
            // Passes the song asked, not the one answered, because the requests compare it with
            // their song in flight. Asked for A and answered for B, the record goes under B and
            // the request for A still ends. Storing comes first so that listeners find the new
            // scores.
            requests_.OnAnswer(songIndex);
            return;
        }
        engine::LogWarning(
            "get_best_score.php: " + songIndex + ": " +
            (answer ? "no game state to keep the answer" : "the answer is not a best-score record"));
        requests_.OnFailed(songIndex);
        return;
    }
    if (packet.eDType != Data::PROTOCOLDATA::ERROR)
        engine::LogWarning("get_best_score.php: " + songIndex + ": an answer of kind " +
                           std::to_string(static_cast<int>(packet.eDType)));
    requests_.OnFailed(songIndex);
    // The request is closed before the error is shown, so the display's callback meets requests
    // that have already moved on.
    if (packet.eDType == Data::PROTOCOLDATA::ERROR && onError) onError(packet);
}

}  // namespace app
