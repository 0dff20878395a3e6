// Best scores of one song fetched in this run: the player's per chart and the world's best total.
#pragma once

#include <string>

#include "content/ordered_map.h"
#include "content/song.h"
#include "online/protocol/answer_records.h"

namespace online {

struct MusicScoreItem {
    int StepLevel = 0;
    int Score = 0;
    float Accuracy = 0;
    int Grade = 0;
};

struct WorldBestScore {
    std::string NickName;
    std::string NickNameUID;
    int Score = 0;

    void Set(const Data::BestScore& answer);
};

struct MyBestScore {
    using LevelMap = Utility::OrderedMap<int, MusicScoreItem>;

    std::string SongIndex;
    Utility::OrderedMap<DB::Song::STEP, LevelMap> InfoList;
    WorldBestScore TotalWorldBestInfo;

    // Takes the answer: one item per level of the song table's level lists (single, then double), the
    // first answer entry of that chart, or zeros. A song the table lacks keeps only index and world best.
    void Set(const Data::BestScore& answer);
    // The item of a chart, or null.
    MusicScoreItem* Find(int stepType, int level);
};

}  // namespace online
