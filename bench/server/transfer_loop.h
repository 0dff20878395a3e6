// One thread's share of the players, driven through one libcurl multi handle: each player has its own
// easy handle, so its connection is kept alive from one request to the next (HTTPS, the servers'
// dev CA verified). A player sends its next request as soon as the answer to the last one is in, or
// `think` after it (as a person would, between the steps of a play); after the deadline no new
// request is sent.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "load_player.h"
#include "load_recorder.h"

namespace load {

struct LoopPlayer {
    LoadPlayer* player;
    std::string baseUrl;  // "https://127.0.0.1:PORT/"
};

// Runs until every player is done or the deadline has passed and nothing is in flight.
void RunTransferLoop(std::vector<LoopPlayer> players, const std::string& caFile, std::chrono::milliseconds think,
                     Clock::time_point start, Clock::time_point deadline, LoadRecorder& recorder);

}  // namespace load
