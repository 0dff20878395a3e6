// The song screen's best-score requests: one in flight and at most one waiting behind it, so turning
// the ring quickly over many songs asks the server for the first and the last only. A song whose
// scores are already known is answered at once and sends nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/core/signal.h"

namespace app {

class BestScoreRequests {
public:
    using IsKnown = std::function<bool(const std::string& songIndex)>;
    using Send = std::function<void(const std::string& songIndex)>;

    // `isKnown`: the player's best scores hold the song; `send`: puts the request on the wire (set
    // later with set_send when the sender needs this object first).
    explicit BestScoreRequests(IsKnown isKnown, Send send = {});

    void set_send(Send send) { send_ = std::move(send); }

    // A song came to the front: raises sendPKBestScore, then updateBestScore at once for a known song,
    // else sends or waits behind the request in flight (replacing an earlier waiting song).
    void SendPKBestScore(const std::string& songIndex);
    // The answer to the request for `songIndex` has been stored.
    void OnAnswer(const std::string& songIndex);
    // The request for `songIndex` ended in an error answer: nothing is stored, but the request is no
    // longer in flight, so the waiting song goes out (or the panel stops waiting).
    void OnFailed(const std::string& songIndex);

    const std::string& currentSendPKBestScoreSongName() const { return current_; }
    const std::string& nextSendPKBestScoreSongName() const { return next_; }
    bool IsBusy() const { return !current_.empty(); }

    // A request starts (the bottom panel shows its busy state); best scores changed.
    engine::Signal<> sendPKBestScore;
    engine::Signal<> updateBestScore;

private:
    void Finished(const std::string& songIndex);

    IsKnown isKnown_;
    Send send_;
    std::string current_;  // empty: none in flight
    std::string next_;     // empty: none waiting
};

}  // namespace app
