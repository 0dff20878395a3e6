// A row of the quest table: what is counted, how far, what follows and what it pays.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "content/enum_info.h"
#include "content/reward_type.h"
#include "engine/codec/record_fields.h"

namespace DB {

// Holds one quest as plain values. RECORD_FIELDS lists the members by name, and the table codec
// walks that list to write or read a row recorded under kNrbfName. The EnumInfo specialisations
// give each enum its recorded type name and its name-to-value pairs; the pairs of KIND sit here,
// while those of TYPE come from quest.cpp, which builds the per-level names at run time.
struct Quest {
    enum class KIND : std::int32_t { Daily = 0, Weekly = 1, Achievement = 2, Max = 3 };
    // These numbers are what the files store, so existing ones must not shift. Level 7 is 107, a
    // valid value although it has no enumerator.
    enum class TYPE : std::int32_t {
        None = -1, QuestClear = 0, QuestFamilyClear = 1, PlayClearCount = 2, AGradeCount = 3, SGradeCount = 4,
        SSGradeCount = 5, SSSGradeCount = 6, GameOverCount = 7, AAGradeCount = 8, AAAGradeCount = 9,
        LevelUpCount = 11, CheckDailyCount = 21, UnlockSongCount = 22, ShoesGetCount = 23, ShoesUsedCount = 24,
        ADSCount = 25, BasePerLvSSSCount = 100,
        Lv01_SSSCount = 101, Lv30_SSSCount = 130,  // one per level in between: 100 + level
    };

    static constexpr std::string_view kNrbfName = "DB.Quest";

    std::int32_t ID = 0;
    std::int32_t Family = 0;
    std::int32_t MainQuest = 0;
    std::int32_t Order = 0;
    KIND Kind = KIND::Daily;
    TYPE Type = TYPE::None;
    std::int32_t Value = 0;
    std::int32_t NextQuest = 0;
    std::string ImageID;
    REWARD_TYPE RewardMainType = REWARD_TYPE::None;
    std::string RewardSubType;
    std::int32_t RewardValue = 0;
    std::string Info;

    bool operator==(const Quest&) const = default;
};
// The names double as member names in the file: after a rename, reading a table written before it
// fails with "no member".
RECORD_FIELDS(Quest, ID, Family, MainQuest, Order, Kind, Type, Value, NextQuest, ImageID, RewardMainType,
              RewardSubType, RewardValue, Info)

template <>
struct EnumInfo<Quest::KIND> {
    static constexpr std::string_view typeName = "DB.Quest+KIND";
    static std::span<const EnumItem<Quest::KIND>> Items() {
        using K = Quest::KIND;
        static constexpr std::array<EnumItem<K>, 4> items{
            {{"Daily", K::Daily}, {"Weekly", K::Weekly}, {"Achievement", K::Achievement}, {"Max", K::Max}}};
        return items;
    }
};

template <>
struct EnumInfo<Quest::TYPE> {
    static constexpr std::string_view typeName = "DB.Quest+TYPE";
    static std::span<const EnumItem<Quest::TYPE>> Items();
};

}  // namespace DB
