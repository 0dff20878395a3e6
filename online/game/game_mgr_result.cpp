// Applying the server's answer to a play: best scores, level, goods, dropped songs and quest counters.
#include <algorithm>
#include <limits>
#include <utility>

#include "content/db_mgr.h"
#include "online/game/game_mgr.h"

namespace online {

namespace {

using Type = DB::Quest::TYPE;

// The quest counted for a grade, or None for grades below A.
Type GradeQuest(int grade) {
    // Each grade maps to its own counter only, so an SSS does not also raise the S or SS quest. A
    // number outside the listed grades ends in the default.
    switch (static_cast<Data::SONG_GRADE>(grade)) {
    case Data::SONG_GRADE::A: return Type::AGradeCount;
    case Data::SONG_GRADE::AA: return Type::AAGradeCount;
    case Data::SONG_GRADE::AAA: return Type::AAAGradeCount;
    case Data::SONG_GRADE::S: return Type::SGradeCount;
    case Data::SONG_GRADE::SS: return Type::SSGradeCount;
    case Data::SONG_GRADE::SSS: return Type::SSSGradeCount;
    default: return Type::None;
    }
}

}  // namespace

// Works through the answer in an order that matters: the old level, experience and shoe count are
// read before the new totals overwrite them, since the quest counters need the differences. The
// chart is taken from SendResultData, the play that was sent.
void GameMgr::SetReceiveResultData(const Data::ReceiveResult& answer) {
    ReceiveResultData = answer;
    const Data::SendResult& sent = SendResultData;

    // Only a song whose scores are already in the list is updated; no entry is created for
    // another.
    if (auto it = MyBestScoreList.find(sent.strSongIndex); it != MyBestScoreList.end()) {
        it->second.TotalWorldBestInfo.Score = answer.WorldBestTotalScore;
        it->second.TotalWorldBestInfo.NickName = answer.WorldBestTotalScoreNickname;
        // Null when the song has no such chart in its level lists, and then only the song's world
        // best changes.
        if (MusicScoreItem* item = it->second.Find(sent.nStepType, sent.nStepLevel)) {
            item->Score = answer.MyBestScore;
            item->Accuracy = answer.MyBestAccuracy;
            item->Grade = answer.MyBestGrade;
        }
    }

    const int oldLevel = MyInfo.Level;
    const int oldTotal = MyInfo.TotalExp;
    MyInfo.SetTotalExp(answer.TotalExp);
    // The answer's own AddExp and IsLevelUp are replaced by values worked out here: a total going
    // from 1200 to 1500 gives 300.
    ReceiveResultData.AddExp = static_cast<int>(static_cast<long long>(MyInfo.TotalExp) - oldTotal);
    ReceiveResultData.IsLevelUp = MyInfo.Level > oldLevel;
    // Adds one even if several levels were gained at once.
    if (ReceiveResultData.IsLevelUp) SetUpdateQeustInfo(Type::LevelUpCount, 1);

    // Must be read before the loop below calls SetGoods. With 40 held and 35 in the answer the
    // change is -5, counted as 5 used.
    const int shoes = MyInfo.Goods[static_cast<int>(Data::GOODS::Shoes)];
    SetUpdateQeustShoesCount(static_cast<int>(std::clamp<long long>(static_cast<long long>(answer.Shoes) - shoes,
                                                                    -std::numeric_limits<int>::max(),
                                                                    std::numeric_limits<int>::max())));

    // The answer's totals; the goods displays hear of each count that changed.
    const std::pair<Data::GOODS, int> totals[] = {{Data::GOODS::GoldShoes, answer.GoldShoes},
                                                  {Data::GOODS::Shoes, answer.Shoes},
                                                  {Data::GOODS::RainbowShoes, answer.RainbowShoes},
                                                  {Data::GOODS::PP, answer.PP}};
    for (const auto& [kind, count] : totals)
        if (MyInfo.Goods[static_cast<int>(kind)] != count) SetGoods(kind, count);

    // A dropped song is unlocked here; other drops are already in the totals.
    const int music = static_cast<int>(DB::REWARD_TYPE::Music);
    if (answer.Drop1MainType == music) SetReward(music, answer.Drop1SubType, answer.Drop1Value, true, -1);
    if (answer.Drop2MainType == music) SetReward(music, answer.Drop2SubType, answer.Drop2Value, true, -1);

    // None must not reach SetUpdateQeustInfo, which would raise any family whose first row has
    // that type. An SSS on a single chart of level 12 counts here and again below under
    // BasePerLvSSSCount + 12.
    if (const Type type = GradeQuest(answer.Grade); type != Type::None) SetUpdateQeustInfo(type, 1);
    // Per-level counters exist for single charts of levels 1 to 30.
    if (answer.Grade == static_cast<int>(Data::SONG_GRADE::SSS) &&
        sent.nStepType == static_cast<int>(DB::Song::STEP::Single) && sent.nStepLevel >= 1 && sent.nStepLevel <= 30)
        SetUpdateQeustInfo(static_cast<Type>(static_cast<int>(Type::BasePerLvSSSCount) + sent.nStepLevel), 1);
    // Counted for every answer, whatever the grade.
    SetUpdateQeustInfo(Type::PlayClearCount, 1);
}

}  // namespace online
