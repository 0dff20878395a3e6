// A small song table for the ring's tests: one song of each kind, in a stored order that is not the
// order of their keys.
#pragma once

#include <string>
#include <vector>

#include "app/select/song_list.h"

namespace app::select::test {

inline DB::Song MakeSong(std::string id, int channel, DB::Song::LOCK_TYPE lock, std::vector<int> single,
                         std::vector<int> dbl = {}, bool hasSingle = true) {
    DB::Song song;
    song.ID = id;
    song.Bpm = "150";
    song.TitleEng = id + " title";
    song.TitleKor = id + " 제목";
    song.ArtistEng = id + " artist";
    song.ArtistKor = id + " 가수";
    song.Channel = channel;
    song.LockType = lock;
    if (hasSingle) song.Levels->Add(DB::Song::STEP::Single, std::move(single));
    if (!dbl.empty()) song.Levels->Add(DB::Song::STEP::Double, std::move(dbl));
    return song;
}

// free1, free2: free; shoe: shoes channel; gold: gold shoes; drop: drop channel; orig: original and
// shoes; dropOrig: drop and original; noSingle: free but only a double chart.
inline SongTable SampleTable() {
    using L = DB::Song::LOCK_TYPE;
    SongTable table;
    for (DB::Song song : {MakeSong("free2", 0, L::None, {3, 7}), MakeSong("shoe", 1, L::Shoes, {5}),
                          MakeSong("gold", 2, L::GoldShoes, {12}, {7}), MakeSong("drop", 4, L::Drop, {7, 15}),
                          MakeSong("free1", 0, L::None, {1}), MakeSong("orig", 9, L::Shoes, {20}),
                          MakeSong("dropOrig", 12, L::Daily, {9}), MakeSong("noSingle", 0, L::None, {}, {7}, false)}) {
        table.Add(song.ID, song);
    }
    return table;
}

inline UnlockedSongs OwnsAll(const SongTable& table) {
    UnlockedSongs all;
    for (const auto& [index, song] : table) all.insert(index);
    return all;
}

inline std::vector<std::string> Names(const std::vector<DB::Channel>& list) {
    std::vector<std::string> names;
    for (const DB::Channel& entry : list) names.push_back(entry.SongName);
    return names;
}

}  // namespace app::select::test
