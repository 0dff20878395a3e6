// Best scores from a MY_BEST_SCORE answer, laid out by the song table's level lists.
#include "online/game/my_best_score.h"

#include <algorithm>

#include "content/db_mgr.h"
#include "online/game/parallel_arrays.h"

namespace online {

void WorldBestScore::Set(const Data::BestScore& answer) {
    NickName = answer.WorldBestNick;
    NickNameUID = answer.WorldBestNickUID;
    Score = answer.WorldBestScore;
}

void MyBestScore::Set(const Data::BestScore& answer) {
    SongIndex = answer.SongIndex;
    TotalWorldBestInfo.Set(answer);
    InfoList.Clear();

    const DB::Song* song = content::DBMgr::Ins().SongTable.Find(answer.SongIndex);
    if (!song) return;
    // The arrays are parallel; a shorter one (a malformed answer) bounds them all.
    const std::size_t count = ParallelLength("BestScore", {answer.StepType.size(), answer.StepLevel.size(), answer.Score.size(),
                                                           answer.Accuracy.size(), answer.Grade.size()});
    for (const DB::Song::STEP type : {DB::Song::STEP::Single, DB::Song::STEP::Double}) {
        LevelMap levels;
        if (const auto* list = song->Levels ? song->Levels->Find(type) : nullptr) {
            for (const int level : *list) {
                MusicScoreItem item{level, 0, 0, 0};
                for (std::size_t i = 0; i < count; ++i) {
                    if (answer.StepType[i] == static_cast<int>(type) && answer.StepLevel[i] == level) {
                        item = {level, answer.Score[i], answer.Accuracy[i], answer.Grade[i]};
                        break;
                    }
                }
                levels.Add(level, item);  // a level listed twice keeps its first item
            }
        }
        InfoList.Set(type, std::move(levels));
    }
}

MusicScoreItem* MyBestScore::Find(int stepType, int level) {
    LevelMap* levels = InfoList.Find(static_cast<DB::Song::STEP>(stepType));
    return levels ? levels->Find(level) : nullptr;
}

}  // namespace online
