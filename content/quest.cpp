// The names of the quest types, including the thirty per-level SSS counters.
#include "content/quest.h"

#include <vector>

#include "engine/text/text_format.h"

namespace DB {

// Lists the quest types by name and value, the fixed ones first and then one counter for each
// level from 1 to 30. The lambda runs on the first call only, because it initialises a
// function-local static; later calls return a span over the same vector.
std::span<const EnumItem<Quest::TYPE>> EnumInfo<Quest::TYPE>::Items() {
    using T = Quest::TYPE;
    static const std::vector<EnumItem<T>> items = [] {
        std::vector<EnumItem<T>> v = {{"None", T::None}, {"QuestClear", T::QuestClear},
            {"QuestFamilyClear", T::QuestFamilyClear}, {"PlayClearCount", T::PlayClearCount},
            {"AGradeCount", T::AGradeCount}, {"SGradeCount", T::SGradeCount}, {"SSGradeCount", T::SSGradeCount},
            {"SSSGradeCount", T::SSSGradeCount}, {"GameOverCount", T::GameOverCount},
            {"AAGradeCount", T::AAGradeCount}, {"AAAGradeCount", T::AAAGradeCount},
            {"LevelUpCount", T::LevelUpCount}, {"CheckDailyCount", T::CheckDailyCount},
            {"UnlockSongCount", T::UnlockSongCount}, {"ShoesGetCount", T::ShoesGetCount},
            {"ShoesUsedCount", T::ShoesUsedCount}, {"ADSCount", T::ADSCount},
            {"BasePerLvSSSCount", T::BasePerLvSSSCount}};
        // Names live as long as the program: the table is static and never changes.
        static std::vector<std::string> levelNames;
        levelNames.reserve(30);
        for (int level = 1; level <= 30; ++level)
            levelNames.push_back(engine::FormatText("Lv{0:00}_SSSCount", level));
        // Level 7 is named "Lv07_SSSCount" and has the value 107. This loop starts once levelNames
        // is complete, so no string moves after an item was built from it.
        for (int level = 1; level <= 30; ++level) v.push_back({levelNames[level - 1], static_cast<T>(100 + level)});
        return v;
    }();
    return items;
}

}  // namespace DB
