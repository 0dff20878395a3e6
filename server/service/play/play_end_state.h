// What a play end reads before it changes anything: the player's goods, the latest play start and,
// when that play is closed, its stored answer, and the records of the chart the result names. One
// statement, by primary keys only.
#pragma once

#include <optional>
#include <string>

#include "online/protocol/request_records.h"
#include "server/service/game_tx.h"

namespace server {

struct PlayRecord {
    long long score = 0;
    int accuracy = 0;  // hundredths of a percent
    int grade = 0;
};

struct StartedPlay {
    long long playId = 0;
    std::string song;
    int type = 0;
    int level = 0;
    int m = 0;
    int l = 0;
    int s = 0;
    long long startedAt = 0;
    bool closed = false;
    std::string closedBodyHash;  // set when closed
    std::string closedAnswer;
};

struct PlayEndState {
    Goods goods;
    int totalExp = 0;
    std::optional<StartedPlay> play;
    std::optional<PlayRecord> best;            // the player's best on the chart
    long long songTotal = 0;                   // the player's sum of bests over the song's charts
    std::optional<PlayRecord> chartWorldBest;  // score and accuracy
    std::optional<long long> songWorldBest;    // the highest song total
    std::string songWorldBestNickname;
    bool sssRewardHeld = false;
};

// Refuses when the player row is missing (it cannot be, under the player's lock).
Outcome<PlayEndState> ReadPlayEndState(GameTx& tx, const Data::SendResult& body);

}  // namespace server
