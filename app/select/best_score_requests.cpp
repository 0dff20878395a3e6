// An empty song index stands for "none" in both marks, so it is never sent.
#include "app/select/best_score_requests.h"

#include "engine/core/log.h"

namespace app {

BestScoreRequests::BestScoreRequests(IsKnown isKnown, Send send)
    : isKnown_(std::move(isKnown)), send_(std::move(send)) {}

void BestScoreRequests::SendPKBestScore(const std::string& songIndex) {
    sendPKBestScore.Emit();
    if (songIndex.empty()) {
        engine::LogWarning("BestScoreRequests: no song to ask the best scores of");
        updateBestScore.Emit();
        return;
    }
    if (isKnown_ && isKnown_(songIndex)) {
        updateBestScore.Emit();
        return;
    }
    if (!current_.empty()) {
        next_ = songIndex;
        return;
    }
    current_ = songIndex;
    if (send_) send_(songIndex);
}

void BestScoreRequests::OnAnswer(const std::string& songIndex) {
    Finished(songIndex);
}

void BestScoreRequests::OnFailed(const std::string& songIndex) {
    Finished(songIndex);
}

void BestScoreRequests::Finished(const std::string& songIndex) {
    if (current_ == songIndex) current_.clear();
    if (next_ == songIndex) next_.clear();
    // The waiting song goes out only once nothing is in flight: an answer to some other request must
    // not put a second one on the wire.
    if (!next_.empty() && current_.empty()) {
        const std::string waiting = std::move(next_);
        next_.clear();
        SendPKBestScore(waiting);
        return;
    }
    updateBestScore.Emit();
}

}  // namespace app
