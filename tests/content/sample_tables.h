// A few rows of every table, built in code, for the table reader's tests.
#pragma once

#include "content/db_tables.h"

namespace content_test {

// Builds the same small set of tables on each call, shaped so that a reader's slips show up:
// songs, quests and shop tabs are added out of key order, and lists hold more than one entry. The
// local quest and shop rows are changed and added again, so a field that is not set anew keeps its
// earlier value.
inline content::DBTables SampleTables() {
    using namespace DB;
    content::DBTables t;
    t.DailyCheckTable.Add(1, Check{1, "icon_a", 1, REWARD_TYPE::Shoes, "", 2});
    t.DailyCheckTable.Add(2, Check{2, "icon_b", 2, REWARD_TYPE::GoldShoes, "", 1});
    t.DailyCheckSongTable.Add(1, CheckSong{1, "icon_song", REWARD_TYPE::Music, "b02", 1});
    // Stored out of key order: readers must keep the stored order.
    for (const char* id : {"b02", "a01"}) {
        Song song;
        song.ID = id;
        song.Bpm = "128";
        song.TitleEng = std::string("Title ") + id;
        song.TitleKor = std::string("제목 ") + id;
        song.LockType = std::string(id) == "b02" ? Song::LOCK_TYPE::Daily : Song::LOCK_TYPE::None;
        song.Channel = 4;
        song.Levels->Add(Song::STEP::Double, {9, 4});
        song.Levels->Add(Song::STEP::Single, {1, 12, 20});
        t.SongTable.Add(id, song);
    }
    Quest q;
    q.ID = 7;
    q.Family = 2;
    q.Kind = Quest::KIND::Weekly;
    q.Type = Quest::TYPE::Lv30_SSSCount;
    q.Value = 3;
    q.RewardMainType = REWARD_TYPE::Music;
    q.RewardSubType = "b02";
    t.QuestTable.Add(q.Kind, q.Family, q);
    // Quest 8 keeps family 2, the weekly kind, the target of 3 and the song reward from quest 7.
    q.ID = 8;
    q.Type = Quest::TYPE::None;
    t.QuestTable.Add(q.Kind, q.Family, q);
    q.ID = 1;
    q.Kind = Quest::KIND::Daily;
    q.Family = 1;
    t.QuestTable.Add(q.Kind, q.Family, q);
    t.ResourcePathTable.Add("a01", ResourcePath{"a01", 2, "p3", "group three"});
    Shop s;
    s.ID = 4;
    s.Category = Shop::CATEGORY::Event;
    s.Name = "Shop.Row4";
    s.PayType = REWARD_TYPE::PP;
    s.PayValue = 120;
    s.LimitType = Shop::LIMITTYPE::Month;
    s.Destination = 0b1010;
    t.ShopTable.Add(2, s);
    s.ID = 5;
    t.ShopTable.Add(1, s);
    // 0.5 and 0.125 are exact in binary, so they can be compared for equality after a round trip.
    t.ExpTable = {Exp{1, 100, 0.5f}, Exp{2, 250, 0.125f}};
    t.FilterTable = {"admin", "운영자"};
    t.CheerTable[0].Add(1, Cheer{1, 10});
    t.CheerTable[0].Add(2, Cheer{2, 18});
    t.CheerTable[2].Add(1, Cheer{2, 30});
    t.LoadingTable = {Loading{"load1", 15}, Loading{"load2", 1}};
    return t;
}

// Same names as FilterTable, in a fixed order; change both together.
inline std::vector<std::string> SampleFilterOrder() { return {"admin", "운영자"}; }

}  // namespace content_test
