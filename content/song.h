// A row of the song table: a song's titles, tempo text, lock and chart levels; and Channel, one entry
// of a song list built from a song.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/enum_info.h"
#include "content/ordered_map.h"
#include "engine/codec/record_fields.h"

namespace DB {

struct Song {
    enum class VERSION : std::int32_t {
        Series1 = 0, Series2, Series3, Series4, Series5, Series6, Series7, Series8, Series9, Max,
    };
    enum class LOCK_TYPE : std::int32_t { None = 0, GoldShoes = 1, Shoes = 2, Drop = 3, RainbowShoes = 4, PP = 5, Daily = 7 };
    enum class STEP : std::int32_t { Single = 0, Double = 1, Max = 2 };
    using LevelMap = Utility::OrderedMap<STEP, std::vector<std::int32_t>>;

    static constexpr std::string_view kNrbfName = "DB.Song";

    std::string ID;
    std::string Bpm;
    std::string ArtistEng;
    std::string TitleEng;
    std::string ArtistKor;
    std::string TitleKor;
    std::int32_t Channel = 0;
    VERSION Version = VERSION::Series1;
    LOCK_TYPE LockType = LOCK_TYPE::None;
    std::int32_t LockValue = 0;
    std::string IcathImgPath;
    // Shared with the song-list entries built from this song (Channel), never copied into them.
    std::shared_ptr<LevelMap> Levels = std::make_shared<LevelMap>();

    // The game state decides whether the Korean members are shown; it passes that in.
    const std::string& GetTitle(bool korean) const { return korean ? TitleKor : TitleEng; }
    const std::string& GetArtist(bool korean) const { return korean ? ArtistKor : ArtistEng; }
    // Lock types outside the enum count as free.
    bool IsFree() const;
    void Clear();
};
RECORD_FIELDS(Song, ID, Bpm, ArtistEng, TitleEng, ArtistKor, TitleKor, Channel, Version, LockType, LockValue,
              IcathImgPath, Levels)

// One entry of a song list; its levels are the song's own map.
struct Channel {
    std::string SongName;
    std::shared_ptr<const Song::LevelMap> Levels;

    explicit Channel(const Song& song) : SongName(song.ID), Levels(song.Levels) {}
};

template <>
struct EnumInfo<Song::VERSION> {
    static constexpr std::string_view typeName = "DB.Song+VERSION";
    static std::span<const EnumItem<Song::VERSION>> Items() {
        using V = Song::VERSION;
        static constexpr std::array<EnumItem<V>, 10> items{{{"Series1", V::Series1}, {"Series2", V::Series2},
            {"Series3", V::Series3}, {"Series4", V::Series4}, {"Series5", V::Series5}, {"Series6", V::Series6},
            {"Series7", V::Series7}, {"Series8", V::Series8}, {"Series9", V::Series9}, {"Max", V::Max}}};
        return items;
    }
};

template <>
struct EnumInfo<Song::LOCK_TYPE> {
    static constexpr std::string_view typeName = "DB.Song+LOCK_TYPE";
    static std::span<const EnumItem<Song::LOCK_TYPE>> Items() {
        using L = Song::LOCK_TYPE;
        static constexpr std::array<EnumItem<L>, 7> items{{{"None", L::None}, {"GoldShoes", L::GoldShoes},
            {"Shoes", L::Shoes}, {"Drop", L::Drop}, {"RainbowShoes", L::RainbowShoes}, {"PP", L::PP}, {"Daily", L::Daily}}};
        return items;
    }
};

template <>
struct EnumInfo<Song::STEP> {
    static constexpr std::string_view typeName = "DB.Song+STEP";
    static std::span<const EnumItem<Song::STEP>> Items() {
        using S = Song::STEP;
        static constexpr std::array<EnumItem<S>, 3> items{{{"Single", S::Single}, {"Double", S::Double}, {"Max", S::Max}}};
        return items;
    }
};

}  // namespace DB
