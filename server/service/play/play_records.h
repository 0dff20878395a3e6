// The records a completed, plausible play can set: the player's best on the chart (ties keep the
// older), the player's song total (the sum of the bests over the song's charts), the chart's world
// best and the song's world best (the highest song total). World bests are raised by one conditional
// upsert each ("... WHERE score < new"), so two players finishing at once cannot lose the higher one.
#pragma once

#include "server/service/play/play_end_state.h"

namespace server {

struct ChartKey {
    const std::string& song;
    int type;
    int level;
};

struct RecordsAfter {
    bool isMyBest = false;
    std::optional<PlayRecord> myBest;
    bool isWorldBest = false;
    std::optional<PlayRecord> chartWorldBest;
    long long songWorldBest = 0;
    std::string songWorldBestNickname;
};

// The records as they stand, for a play that cannot set any.
RecordsAfter RecordsAsRead(const PlayEndState& state);

// Stores what `play` improves; `nickname` is the player's, for a song world best.
Outcome<RecordsAfter> SetRecords(GameTx& tx, const PlayEndState& state, const ChartKey& chart, const PlayRecord& play,
                                 const std::string& nickname);

}  // namespace server
