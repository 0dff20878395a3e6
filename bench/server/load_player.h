// One simulated player: signs up as a guest, sets a nickname, then plays (PLAY_START, PLAY_END) and
// now and then unlocks a song, buys a shop row or claims finished quests. It keeps its goods, songs
// and quests from the answers, so it only asks for what the server must grant. The transfer loop asks
// it for its next request and hands it each answer.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>

#include "online/protocol/envelope.h"
#include "online/protocol/request_records.h"
#include "load_options.h"
#include "load_plan.h"

namespace load {

struct PlayerRequest {
    std::string_view endpoint;
    std::string body;  // the whole envelope
    bool setup = false;  // part of the sign-in, not of the play loop
};

class LoadPlayer {
public:
    LoadPlayer(int index, const LoadPlan& plan, const LoadOptions& options);

    // The next request, or nothing when the player is done.
    std::optional<PlayerRequest> Next();
    // The answer to the last request: its envelope, or nothing after a transport failure, a status
    // other than 200 or an unreadable body (the caller counts those).
    void OnAnswer(const std::optional<Data::RecvPacket>& answer);
    // No more requests after this one.
    void Finish() { step_ = Step::Done; }
    bool done() const { return step_ == Step::Done; }
    long long plays() const { return plays_; }

private:
    enum class Step { SignUp, Nickname, PlayStart, PlayEnd, Unlock, Buy, QuestInfo, Claim, Done };

    void Between();  // after a play: pick the next step
    void Take(int rewardType, const std::string& sub, int value);
    const Chart& PickChart();
    std::string NewNickname();

    const LoadPlan& plan_;
    const LoadOptions& options_;
    std::mt19937 random_;
    Step step_ = Step::SignUp;
    int failures_ = 0;  // in a row, during the sign-in
    Data::Identity identity_;
    int number_ = 0;
    std::array<long long, 4> goods_{};  // gold shoes, shoes, rainbow shoes, PP
    std::set<std::string> owned_;
    std::vector<Chart> playable_;
    Chart chart_;
    const server::SongRow* unlocking_ = nullptr;
    std::deque<Data::SendQuestReward> claims_;
    long long plays_ = 0;
};

}  // namespace load
