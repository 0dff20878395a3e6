// The small rows of the game tables: picture paths, the level curve, item effects, attendance rewards
// and loading pictures.
#pragma once

#include <cstdint>
#include <string>

#include "content/reward_type.h"
#include "engine/codec/record_fields.h"

namespace DB {

// Defines six independent plain rows, each with default values, member-wise comparison and a
// kNrbfName. The RECORD_FIELDS line after each struct lists its members by name, and the table
// codec needs both to write or read the row. Adding a member therefore takes two edits, the field
// and the list, and tables stored without that member then fail to load.
struct ResourcePath {
    static constexpr std::string_view kNrbfName = "DB.ResourcePath";
    std::string ID;
    std::int32_t Type = 0;
    std::string Path;
    std::string Name;
    bool operator==(const ResourcePath&) const = default;
};
RECORD_FIELDS(ResourcePath, ID, Type, Path, Name)

struct Exp {
    static constexpr std::string_view kNrbfName = "DB.Exp";
    std::int32_t Level = 0;
    std::int32_t TotalExp = 0;  // total experience at which this level ends
    // The only float in these rows; it is recorded as a Single, while the whole numbers are Int32.
    float DropRate = 0;
    bool operator==(const Exp&) const = default;
};
RECORD_FIELDS(Exp, Level, TotalExp, DropRate)

struct Cheer {
    static constexpr std::string_view kNrbfName = "DB.Cheer";
    std::int32_t Effect_Value = 0;
    std::int32_t PP = 0;
    bool operator==(const Cheer&) const = default;
};
RECORD_FIELDS(Cheer, Effect_Value, PP)

struct Check {
    static constexpr std::string_view kNrbfName = "DB.Check";
    std::int32_t CheckNumber = 0;
    std::string ImageID;
    std::int32_t ItemIndex = 0;
    // Stored as its number; loading accepts values outside REWARD_TYPE, so users of the row should
    // expect them.
    REWARD_TYPE ItemMainType = REWARD_TYPE::None;
    std::string ItemSubType;
    std::int32_t ItemValue = 0;
    bool operator==(const Check&) const = default;
};
RECORD_FIELDS(Check, CheckNumber, ImageID, ItemIndex, ItemMainType, ItemSubType, ItemValue)

struct CheckSong {
    static constexpr std::string_view kNrbfName = "DB.CheckSong";
    std::int32_t CheckNumber = 0;
    std::string ImageID;
    REWARD_TYPE ItemMainType = REWARD_TYPE::None;
    std::string ItemSubType;
    std::int32_t ItemValue = 0;
    bool operator==(const CheckSong&) const = default;
};
// The same members as Check except ItemIndex, which a CheckSong record does not carry.
RECORD_FIELDS(CheckSong, CheckNumber, ImageID, ItemMainType, ItemSubType, ItemValue)

struct Loading {
    static constexpr std::string_view kNrbfName = "DB.Loading";
    std::string ImageNo;
    std::int32_t Destination = 0;
    bool operator==(const Loading&) const = default;
};
RECORD_FIELDS(Loading, ImageNo, Destination)

}  // namespace DB
