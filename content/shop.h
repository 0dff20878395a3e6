// A row of the shop table: what a purchase gives, what it costs, its limit and who sees it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "content/enum_info.h"
#include "content/reward_type.h"
#include "engine/codec/record_fields.h"

namespace DB {

// Holds one shop row as plain values: up to two rewards, a price and a purchase limit.
// RECORD_FIELDS lists the members by name for the table codec, which stores the row under
// kNrbfName and the enums as their numbers under their EnumInfo type names. The Items tables pair
// each enumerator's name with its value.
struct Shop {
    // Values jump from 6 to 100 and start at -1, so a category cannot serve directly as an array
    // index.
    enum class CATEGORY : std::int32_t {
        None = -1, GoldShoes = 0, Shoes = 1, RainbowShoes = 2, NoteSkin = 3, NoteSound = 4, ZEBGoods = 5,
        SeasonSong = 6, Event = 100,
    };
    enum class LIMITTYPE : std::int32_t { Unlimited = 0, Week = 1, Month = 2, Account = 3 };

    static constexpr std::string_view kNrbfName = "DB.Shop";

    std::int32_t ID = 0;
    CATEGORY Category = CATEGORY::None;
    std::string Name;
    std::string ImageID;
    // Both reward slots have the same four members, and None is the default type of each. PayType
    // draws on the same enum as the rewards.
    REWARD_TYPE RewardMainType1 = REWARD_TYPE::None;
    std::string RewardSubType1;
    std::int32_t RewardValue1 = 0;
    std::int32_t RewardValueBonus1 = 0;
    REWARD_TYPE RewardMainType2 = REWARD_TYPE::None;
    std::string RewardSubType2;
    std::int32_t RewardValue2 = 0;
    std::int32_t RewardValueBonus2 = 0;
    REWARD_TYPE PayType = REWARD_TYPE::None;
    std::int32_t PayValue = 0;
    LIMITTYPE LimitType = LIMITTYPE::Unlimited;
    std::int32_t LimitCount = 0;
    std::int32_t DeliveryPaytype = 0;
    std::int32_t Destination = 0;

    bool operator==(const Shop&) const = default;
};
// A member left out of this list would be neither written nor read, and would keep its default
// after loading.
RECORD_FIELDS(Shop, ID, Category, Name, ImageID, RewardMainType1, RewardSubType1, RewardValue1, RewardValueBonus1,
              RewardMainType2, RewardSubType2, RewardValue2, RewardValueBonus2, PayType, PayValue, LimitType,
              LimitCount, DeliveryPaytype, Destination)

template <>
struct EnumInfo<Shop::CATEGORY> {
    static constexpr std::string_view typeName = "DB.Shop+CATEGORY";
    static std::span<const EnumItem<Shop::CATEGORY>> Items() {
        using C = Shop::CATEGORY;
        // The size is written by hand: if it exceeded the entries, the rest would be items with
        // empty names.
        static constexpr std::array<EnumItem<C>, 9> items{{{"None", C::None}, {"GoldShoes", C::GoldShoes},
            {"Shoes", C::Shoes}, {"RainbowShoes", C::RainbowShoes}, {"NoteSkin", C::NoteSkin},
            {"NoteSound", C::NoteSound}, {"ZEBGoods", C::ZEBGoods}, {"SeasonSong", C::SeasonSong}, {"Event", C::Event}}};
        return items;
    }
};

template <>
struct EnumInfo<Shop::LIMITTYPE> {
    static constexpr std::string_view typeName = "DB.Shop+LIMITTYPE";
    static std::span<const EnumItem<Shop::LIMITTYPE>> Items() {
        using L = Shop::LIMITTYPE;
        static constexpr std::array<EnumItem<L>, 4> items{
            {{"Unlimited", L::Unlimited}, {"Week", L::Week}, {"Month", L::Month}, {"Account", L::Account}}};
        return items;
    }
};

}  // namespace DB
