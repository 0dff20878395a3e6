// The kind of a reward or a price in the tables and in the server's answers.
#pragma once

#include <array>
#include <cstdint>

#include "content/enum_info.h"

namespace DB {

enum class REWARD_TYPE : std::int32_t { None = 0, GoldShoes = 1, Shoes = 2, Music = 3, RainbowShoes = 4, PP = 5, Exp = 7 };

template <>
struct EnumInfo<REWARD_TYPE> {
    static constexpr std::string_view typeName = "DB.REWARD_TYPE";
    static std::span<const EnumItem<REWARD_TYPE>> Items() {
        using R = REWARD_TYPE;
        static constexpr std::array<EnumItem<R>, 7> items{{{"None", R::None}, {"GoldShoes", R::GoldShoes},
            {"Shoes", R::Shoes}, {"Music", R::Music}, {"RainbowShoes", R::RainbowShoes}, {"PP", R::PP}, {"Exp", R::Exp}}};
        return items;
    }
};

}  // namespace DB
