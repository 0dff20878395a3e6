// Puts the song screen's best-score requests on the wire: MY_BEST_SCORE to "get_best_score.php"
// without the waiting popup, body {the player's game id, the song}; an answer is filed in the game
// state's best scores (the song's record updated or added) before the requests hear of it.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "app/select/best_score_requests.h"
#include "engine/core/liveness.h"
#include "online/game/my_best_score.h"
#include "online/protocol/packets.h"

namespace app {

class BestScoreSender {
public:
    // Becomes the send of `requests`, which must outlive it. Answers that come after this sender is
    // gone are dropped.
    explicit BestScoreSender(BestScoreRequests& requests);
    ~BestScoreSender();
    BestScoreSender(const BestScoreSender&) = delete;
    BestScoreSender& operator=(const BestScoreSender&) = delete;

    // The game state's best scores hold the song.
    static bool IsKnown(const std::string& songIndex);
    // Files an answer: the record of its song updated, or added.
    static void StoreBestScore(std::map<std::string, online::MyBestScore>& list,
                               const Data::BestScore& answer);

    // The answer to the request for `songIndex` (an error answer goes to onError as well).
    void ReceivePK(const std::string& songIndex, const Data::RecvPacket& packet);

    // The screen's error display for an error answer.
    std::function<void(const Data::RecvPacket&)> onError;

private:
    void Send(const std::string& songIndex);

    BestScoreRequests& requests_;
    engine::Liveness liveness_;
};

}  // namespace app
