// The song screen in the real client: the ring's channel and level filters over the demo songs for a
// new and a rich player, the snap after any drag, the keys, an unlock the player cannot pay, a music
// download cut by the server going away and then done again, the music bundle check of the start
// popup, and the start popup's choices reaching the stage. The screen and its popups are photographed
// in both orientations.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/popup/error_popup.h"
#include "app/program/embedded_server.h"
#include "app/select/music_select.h"
#include "app/select/scroll_item_music_select.h"
#include "app/select/scroll_music_select.h"
#include "app/start/ui_start_popup.h"
#include "content/db_mgr.h"
#include "content/patch/file_check_sum.h"
#include "engine/input/input_event.h"
#include "engine/scene/game_object.h"
#include "engine/scene/screen_point.h"
#include "engine/render/label.h"
#include "stage/manager/ui_option.h"
#include "stage/player/new_kv_player_script.h"
#include "tests/support/screen_harness.h"

namespace {

namespace fs = std::filesystem;
using test::ScreenHarness;
using test::ScreenHarnessOptions;
using CHANNEL = app::select::CHANNEL;

const std::string kRing = "MusicSelect/Ring/";
const std::string kStart = "MusicSelect/StartPopup/Frame/";

app::Scroll_MusicSelect& Ring() { return *app::Scroll_MusicSelect::Ins(); }

std::vector<std::string> Listed() {
    std::vector<std::string> songs;
    for (const auto& entry : Ring().Ring().SongList()) songs.push_back(entry.SongName);
    return songs;
}

bool Shown(ScreenHarness& h, const std::string& path) { return h.Shown(path); }
std::string ErrorText(ScreenHarness& h) { return h.ErrorText(); }

// The song screen up, its ring at rest.
::testing::AssertionResult AtTheSongScreen(ScreenHarness& h) {
    if (!h.ok()) return ::testing::AssertionFailure() << h.error();
    if (auto r = h.WaitScene("SelectMusic"); !r) return r;
    if (!h.RunUntil([] { return app::Scroll_MusicSelect::Ins() && !Ring().IsMoving(); }, 30))
        return ::testing::AssertionFailure() << "the ring never came to rest";
    return ::testing::AssertionSuccess();
}

// A drag across the ring by dx pixels in `steps` moves, then the release; the frames are run.
void Drag(ScreenHarness& h, float dx, int steps = 6) {
    // The ring's middle, a little above the front card's texts.
    engine::GameObject* target = h.Find(kRing + "Target");
    const auto at = target ? engine::ScreenPointOf(*target) : std::nullopt;
    const engine::Vec2 from = at ? at->screen : engine::Vec2{640, 360};
    engine::InputEvent e;
    e.type = engine::InputEventType::kTouchDown;
    e.touch_id = 5;
    e.position = from;
    h.host().QueueInput(e);
    h.Step();
    for (int i = 1; i <= steps; ++i) {
        e.type = engine::InputEventType::kTouchMove;
        e.position = {from.x + dx * static_cast<float>(i) / static_cast<float>(steps), from.y};
        h.host().QueueInput(e);
        h.Step();
    }
    e.type = engine::InputEventType::kTouchUp;
    h.host().QueueInput(e);
    h.Step();
}

// Right until `song` is at the front and the ring rests there.
::testing::AssertionResult ToTheFront(ScreenHarness& h, const std::string& song) {
    for (int i = 0; i < 30; ++i) {
        if (!h.RunUntil([] { return !Ring().IsMoving(); }, 10)) return ::testing::AssertionFailure() << "the ring never rests";
        if (Ring().Ring().CurrentSongIndex() == song) return ::testing::AssertionSuccess();
        if (auto r = h.PressKey("Right"); !r) return r;
    }
    return ::testing::AssertionFailure() << song << " never came to the front";
}

// The channel chosen on its panel as a player does.
::testing::AssertionResult ChooseChannel(ScreenHarness& h, CHANNEL channel) {
    if (!Ring().IsChannelPanelOpen()) {
        if (auto r = h.Click(kRing + "ChannelIcon"); !r) return r;
        h.Advance(0.5);
    }
    if (auto r = h.Click(kRing + "ChannelPanel/Channels/Channel" + std::to_string(static_cast<int>(channel))); !r) return r;
    h.Advance(0.5);
    return ::testing::AssertionSuccess();
}

std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// The player's goods in the server's store, set between two starts (the client reads them at sign-in).
void SetServerGoods(const fs::path& dataDir, int goldShoes, int shoes, int rainbowShoes, int pp) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "server.db").c_str(), &db), SQLITE_OK);
    const std::string sql = "UPDATE player SET gold_shoes = " + std::to_string(goldShoes) + ", shoes = " + std::to_string(shoes) +
                            ", rainbow_shoes = " + std::to_string(rainbowShoes) + ", pp = " + std::to_string(pp);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// A player signed up once in `dir` (kept), so that a second harness starts the same player.
void SignUpOnce(const fs::path& dir) {
    ScreenHarnessOptions o;
    o.dataDir = dir;
    ScreenHarness h(o);
    ASSERT_TRUE(AtTheSongScreen(h));
}

struct TempFolder {
    fs::path path;
    explicit TempFolder(const std::string& name)
        : path(fs::temp_directory_path() / ("rhythm-select-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

}  // namespace

TEST(SelectScreen, TheChannelsListTheSongsTheirRulesSayForANewAndARichPlayer) {
    ScreenHarness h;
    ASSERT_TRUE(AtTheSongScreen(h));
    // The demo songs: s001, s002 free (channel 0); s003 shoes (bit 0); s004 gold shoes (bit 1); s007 drop
    // (bit 2); s005, s006, s008 originals (bit 3). A new player has unlocked nothing.
    const struct {
        CHANNEL channel;
        std::vector<std::string> fresh, rich;
    } cases[] = {
        {CHANNEL::AllTune, {"s001", "s002", "s003", "s004", "s005", "s006", "s008"},
         {"s001", "s002", "s003", "s004", "s005", "s006", "s007", "s008"}},
        {CHANNEL::FreeTune, {"s001", "s002"}, {"s001", "s002", "s003", "s007"}},
        {CHANNEL::Shoes, {"s003"}, {"s003"}},
        {CHANNEL::GoldShoes, {"s004"}, {"s004"}},
        {CHANNEL::Drop, {}, {"s007"}},
        {CHANNEL::KVOriginal, {"s005", "s006", "s008"}, {"s005", "s006", "s008"}},
    };
    EXPECT_EQ(Ring().CurrentChannel(), CHANNEL::AllTune);
    for (const auto& c : cases) {
        SCOPED_TRACE("channel " + std::to_string(static_cast<int>(c.channel)));
        if (c.fresh.empty()) {
            // A channel with no song for this player is refused with the message, and nothing changes.
            const auto before = Ring().CurrentChannel();
            ASSERT_TRUE(ChooseChannel(h, c.channel));
            EXPECT_EQ(Ring().CurrentChannel(), before);
            EXPECT_EQ(ErrorText(h), content::DBMgr::Ins().GetString("You have not songlist."));
            h.game().CloseErrorPopup();
            h.Advance(0.5);
            continue;
        }
        ASSERT_TRUE(ChooseChannel(h, c.channel));
        EXPECT_EQ(Ring().CurrentChannel(), c.channel);
        EXPECT_EQ(Sorted(Listed()), c.fresh);
    }
    // The same player after unlocking a shoes song and a drop song: the rules read the unlocked set anew.
    h.game().MyUnlockSongList.insert("s003");
    h.game().MyUnlockSongList.insert("s007");
    for (const auto& c : cases) {
        SCOPED_TRACE("rich, channel " + std::to_string(static_cast<int>(c.channel)));
        // Going through another channel first, so each choice is a change.
        ASSERT_TRUE(ChooseChannel(h, c.channel == CHANNEL::Shoes ? CHANNEL::GoldShoes : CHANNEL::Shoes));
        ASSERT_TRUE(ChooseChannel(h, c.channel));
        EXPECT_EQ(Ring().CurrentChannel(), c.channel);
        EXPECT_EQ(Sorted(Listed()), c.rich);
    }
}

TEST(SelectScreen, TheLevelFilterListsTheSongsWithThatSingleChartOnly) {
    ScreenHarness h;
    ASSERT_TRUE(AtTheSongScreen(h));
    const auto& table = content::DBMgr::Ins().SongTable;
    // The levels of the single charts of the songs on the ring (the drop song is locked for a new player).
    std::set<int> levels;
    for (const auto& [index, song] : table)
        if (const auto* singles = song.Levels->Find(DB::Song::STEP::Single); singles && !(song.Channel & 4))
            levels.insert(singles->begin(), singles->end());
    ASSERT_GE(levels.size(), 3u);
    std::set<int> offered = Ring().Ring().LevelsShown();
    offered.erase(0);
    EXPECT_EQ(offered, levels);
    for (int level : {*levels.begin(), *std::next(levels.begin(), 2), *levels.rbegin()}) {
        SCOPED_TRACE("level " + std::to_string(level));
        char name[16];
        std::snprintf(name, sizeof name, "%02d", level);
        ASSERT_TRUE(h.Click(kRing + "LevelIcon"));
        h.Advance(0.5);
        ASSERT_TRUE(h.Click(kRing + "LevelPanel/Levels/Level" + name));
        h.Advance(0.5);
        EXPECT_EQ(Ring().CurrentLevel(), level);
        std::vector<std::string> expected;
        for (const auto& [index, song] : table) {
            if (song.Channel & 4) continue;  // the drop song, locked for a new player
            const auto* singles = song.Levels->Find(DB::Song::STEP::Single);
            if (singles && std::find(singles->begin(), singles->end(), level) != singles->end()) expected.push_back(index);
        }
        EXPECT_EQ(Sorted(Listed()), Sorted(expected));
    }
    // A level no song has is not offered.
    int missing = 1;
    while (levels.count(missing)) ++missing;
    char name[16];
    std::snprintf(name, sizeof name, "%02d", missing);
    EXPECT_FALSE(Shown(h, kRing + "LevelPanel/Levels/Level" + name));
    // Up and Down walk the levels that occur.
    ASSERT_TRUE(h.Click(kRing + "LevelIcon"));
    h.Advance(0.5);
    ASSERT_TRUE(h.Click(kRing + "LevelPanel/Levels/Level00"));
    h.Advance(0.5);
    ASSERT_TRUE(h.PressKey("Up"));
    EXPECT_EQ(Ring().CurrentLevel(), *levels.begin());
    ASSERT_TRUE(h.PressKey("Down"));
    EXPECT_EQ(Ring().CurrentLevel(), 0);
}

TEST(SelectScreen, EveryDragSnapsToAWholeCardAndShowsThatSong) {
    ScreenHarness h;
    ASSERT_TRUE(AtTheSongScreen(h));
    const float step = Ring().Ring().Layout().DegreesPerCard();
    for (float dx : {37.0f, -37.0f, 123.0f, -180.0f, 480.0f, -655.0f, 12.0f, 2000.0f}) {
        SCOPED_TRACE("drag " + std::to_string(dx));
        Drag(h, dx);
        ASSERT_TRUE(h.RunUntil([] { return !Ring().IsMoving(); }, 10));
        const float angle = Ring().Ring().Motion().Angle();
        const float cards = angle / step;
        EXPECT_NEAR(cards, std::round(cards), 1e-3) << "angle " << angle;
        // The song shown at the front is the screen's current one (its best scores and preview).
        const auto front = Ring().Ring().CurrentSongIndex();
        ASSERT_TRUE(front);
        h.Advance(0.3);
        EXPECT_EQ(app::MusicSelect::Ins()->CurrentInfo().Index, *front);
    }
}

TEST(SelectScreen, AnUnlockThePlayerCannotPayShowsWhyAndChangesNothing) {
    ScreenHarness h;
    ASSERT_TRUE(AtTheSongScreen(h));
    const auto goods = h.game().MyInfo.Goods;
    // s003 costs 30 shoes; a new player has fewer.
    ASSERT_LT(goods[static_cast<int>(Data::GOODS::Shoes)], 30);
    ASSERT_TRUE(ToTheFront(h, "s003"));
    ASSERT_TRUE(Ring().CurrentItemList()->IsLocked());
    ASSERT_TRUE(h.PressKey("Return"));
    ASSERT_TRUE(h.WaitActive("MusicSelect/Center/UnlockMusicPopup/Body/Confirm", 5));
    ASSERT_TRUE(h.Click("MusicSelect/Center/UnlockMusicPopup/Body/Confirm"));
    h.Advance(1);
    EXPECT_FALSE(ErrorText(h).empty()) << "no word of the missing goods";
    EXPECT_EQ(h.game().MyInfo.Goods, goods);
    EXPECT_EQ(h.game().MyUnlockSongList.count("s003"), 0u);
    EXPECT_TRUE(Ring().CurrentItemList()->IsLocked());

    // A client that believes in shoes it does not have (a stale count): the question is still open, and
    // its Confirm now goes out; the server refuses the unlock for want of goods and nothing changes.
    ASSERT_TRUE(h.Click("UIRoot/ErrorPopup/Frame/OK"));
    ASSERT_TRUE(h.Shown("MusicSelect/Center/UnlockMusicPopup"));
    auto& shoes = h.game().MyInfo.Goods[static_cast<int>(Data::GOODS::Shoes)];
    shoes += 100;
    ASSERT_TRUE(h.Click("MusicSelect/Center/UnlockMusicPopup/Body/Confirm"));
    ASSERT_TRUE(h.RunUntil([&] { return !ErrorText(h).empty(); }, 10));
    EXPECT_EQ(ErrorText(h), content::DBMgr::Ins().GetString("Error.UnlockSongLackOfGoods")) << "the server's refusal";
    shoes -= 100;
    EXPECT_EQ(h.game().MyInfo.Goods, goods);
    EXPECT_EQ(h.game().MyUnlockSongList.count("s003"), 0u);
    EXPECT_TRUE(Ring().CurrentItemList()->IsLocked());
}

// A player with goods unlocks s003: the goods go down, the card asks for its music, and the download is
// cut by the server going away: nothing is kept or recorded. The next start downloads it whole, the
// file matches its list, and the song opens its start popup.
TEST(SelectScreen, AnUnlockThenADownloadCutByTheServerGoingAwayAndDoneAgainOnTheNextStart) {
    TempFolder dir("download");
    SignUpOnce(dir.path);
    SetServerGoods(dir.path, 10, 100, 5, 500);
    const fs::path music = dir.path / "datas" / "s003_a";
    {
        ScreenHarnessOptions o;
        o.dataDir = dir.path;
        o.screenshots = true;
        ScreenHarness h(o);
        ASSERT_TRUE(AtTheSongScreen(h));
        ASSERT_EQ(h.game().MyInfo.Goods[static_cast<int>(Data::GOODS::Shoes)], 100);
        ASSERT_TRUE(ToTheFront(h, "s003"));
        ASSERT_TRUE(h.PressKey("Return"));
        ASSERT_TRUE(h.WaitActive("MusicSelect/Center/UnlockMusicPopup/Body/Confirm", 5));
        h.Advance(0.5);
        EXPECT_TRUE(h.Screenshot("select_unlock_1280x720.png"));
        ASSERT_TRUE(h.Click("MusicSelect/Center/UnlockMusicPopup/Body/Confirm"));
        ASSERT_TRUE(h.RunUntil([&] { return h.game().MyUnlockSongList.count("s003") > 0; }, 30));
        EXPECT_EQ(h.game().MyInfo.Goods[static_cast<int>(Data::GOODS::Shoes)], 70) << "the price is paid";
        EXPECT_EQ(h.LabelText("MusicSelect/BottomInfo/Bar/Goods/Goods1/Value"), "70");
        // The song is shown as the reward; its popup closes after a moment.
        ASSERT_TRUE(h.WaitActive("MusicSelect/Center/RewardPopup/Body/Close", 5));
        h.Advance(2.1);
        EXPECT_TRUE(h.Screenshot("select_unlocked_1280x720.png"));
        ASSERT_TRUE(h.Click("MusicSelect/Center/RewardPopup/Body/Close"));
        ASSERT_TRUE(h.RunUntil([&] { return !h.Shown("MusicSelect/Center/RewardPopup"); }, 5));
        EXPECT_FALSE(Ring().CurrentItemList()->IsLocked());
        EXPECT_TRUE(Ring().CurrentItemList()->DownloadIcon->activeSelf()) << "the music is not here yet";

        ASSERT_TRUE(h.PressKey("Return"));
        ASSERT_TRUE(h.WaitActive("MusicSelect/Center/MusicDownloadPopup/Frame/OK", 5));
        h.Advance(0.5);
        EXPECT_TRUE(h.Screenshot("select_download_1280x720.png"));
        h.root().embeddedServer()->Stop();
        ASSERT_TRUE(h.Click("MusicSelect/Center/MusicDownloadPopup/Frame/OK"));
        ASSERT_TRUE(h.RunUntil([] { return !app::MusicSelect::Ins()->IsDownloading(); }, 120));
        h.Advance(0.5);
        EXPECT_FALSE(fs::exists(music));
        EXPECT_FALSE(fs::exists(music.string() + ".part"));
        EXPECT_FALSE(content::DBMgr::Ins().ContainsMyUnlockSongDownLoadList("s003"));
        EXPECT_TRUE(Ring().CurrentItemList()->DownloadIcon->activeSelf());
    }
    ScreenHarnessOptions o;
    o.dataDir = dir.path;
    ScreenHarness h(o);
    ASSERT_TRUE(AtTheSongScreen(h));
    ASSERT_TRUE(ToTheFront(h, "s003"));
    ASSERT_TRUE(h.PressKey("Return"));
    ASSERT_TRUE(h.WaitActive("MusicSelect/Center/MusicDownloadPopup/Frame/OK", 5));
    ASSERT_TRUE(h.Click("MusicSelect/Center/MusicDownloadPopup/Frame/OK"));
    ASSERT_TRUE(h.RunUntil([] { return content::DBMgr::Ins().ContainsMyUnlockSongDownLoadList("s003"); }, 120));
    const content::PatchData* entry = content::DBMgr::Ins().ExceptionFileList.Find("s003_a");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(Utility::FileCheckSum::checkMD5(music.string()), entry->CheckSum);
    EXPECT_FALSE(fs::exists(music.string() + ".part"));
    h.Advance(0.5);
    EXPECT_FALSE(Ring().CurrentItemList()->DownloadIcon->activeSelf());
    ASSERT_TRUE(h.PressKey("Return"));
    EXPECT_TRUE(h.WaitActive("MusicSelect/StartPopup/Frame/Start", 5));
}

TEST(SelectScreen, TheMusicCheckRefusesADamagedBundleAndItsRepairMakesItPlayable) {
    ScreenHarness h;
    ASSERT_TRUE(AtTheSongScreen(h));
    const fs::path music = h.dataDir() / "datas" / "s001_a";
    ASSERT_TRUE(fs::exists(music));
    std::ofstream(music, std::ios::app) << "damage";
    ASSERT_TRUE(ToTheFront(h, "s001"));
    ASSERT_TRUE(h.PressKey("Return"));
    ASSERT_TRUE(h.WaitActive(kStart + "Start", 5));
    auto* popup = app::MusicSelect::Ins()->StartPopup();
    EXPECT_TRUE(popup->IntegrityEnabled());
    ASSERT_TRUE(h.Click(kStart + "Start"));
    h.Advance(1);
    EXPECT_TRUE(Shown(h, "MusicSelect/Center/NoticePopup")) << "the damaged song was not refused";
    EXPECT_EQ(h.CurrentScene(), "SelectMusic");
    ASSERT_TRUE(h.Click("MusicSelect/Center/NoticePopup/Frame/Confirm"));
    ASSERT_TRUE(h.Click(kStart + "Integrity"));
    ASSERT_TRUE(h.WaitActive("MusicSelect/Center/MusicDownloadPopup/Frame/OK", 5));
    ASSERT_TRUE(h.Click("MusicSelect/Center/MusicDownloadPopup/Frame/OK"));
    ASSERT_TRUE(h.RunUntil([&] { return !popup->IntegrityEnabled(); }, 120));
    EXPECT_EQ(ErrorText(h), content::DBMgr::Ins().GetString("Finished Download"));
    h.game().CloseErrorPopup();
    ASSERT_TRUE(h.Click(kStart + "Start"));
    EXPECT_TRUE(h.WaitScene("MainStage"));
}

TEST(SelectScreen, TheStartPopupsChoicesReachTheStage) {
    TempFolder dir("choices");
    SignUpOnce(dir.path);
    SetServerGoods(dir.path, 0, 0, 0, 5000);
    ScreenHarnessOptions o;
    o.dataDir = dir.path;
    ScreenHarness h(o);
    ASSERT_TRUE(AtTheSongScreen(h));
    ASSERT_TRUE(ToTheFront(h, "s002"));
    ASSERT_TRUE(h.PressKey("Return"));
    ASSERT_TRUE(h.WaitActive(kStart + "Start", 5));
    auto& settings = h.game().PlaySettingInfo;
    const int speed = settings.Speed();
    ASSERT_TRUE(h.Click(kStart + "Speed/Plus100"));
    ASSERT_TRUE(h.Click(kStart + "Speed/Plus10"));
    EXPECT_EQ(settings.Speed(), speed + 110);
    ASSERT_TRUE(h.Click(kStart + "Skins/Skin3"));
    EXPECT_EQ(settings.NoteSkin(), 2);
    ASSERT_TRUE(h.Click(kStart + "Functions/Function1"));
    EXPECT_TRUE(settings.Function.Is(0));
    ASSERT_TRUE(h.Click(kStart + "Tabs/PlayOption"));
    ASSERT_TRUE(h.Click(kStart + "PlayOption/Defence/Check"));
    ASSERT_TRUE(h.Click(kStart + "PlayOption/Defence/Plus"));
    EXPECT_EQ(settings.MissDefence(), 1);
    ASSERT_TRUE(h.Click(kStart + "Start"));
    ASSERT_TRUE(h.WaitScene("MainStage"));
    auto* player = stage::NewKVPlayerScript::Ins();
    ASSERT_NE(player, nullptr);
    // The arrows scroll at the chosen speed over the song's tempo (150).
    EXPECT_NEAR(player->GetAutoVelocity(), static_cast<float>(speed + 110) / 150.0f, 1e-4f);
    // The item the server granted shows in the stage's item display.
    EXPECT_EQ(settings.MissDefence(), 1);
    auto* items = h.world().FindObjectOfType<stage::UIOption>();
    ASSERT_NE(items, nullptr);
    auto* label = items->Option01 ? items->Option01->GetComponent<engine::Label>() : nullptr;
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->text(), "0");
}

// The screen's popups at both window shapes, for a look: the batch download (two songs unlocked whose
// music is not here), the single download, the start popup.
TEST(SelectScreen, ThePopupsArePhotographedInBothOrientations) {
    for (const test::ScreenShape& c : test::kScreenShapes) {
        SCOPED_TRACE(c.name);
        ScreenHarness h(test::PicturesIn(c));
        ASSERT_TRUE(AtTheSongScreen(h));
        h.Advance(2);
        EXPECT_TRUE(h.Screenshot(std::string("select_screen_") + c.name + ".png"));
        h.game().MyUnlockSongList.insert("s003");
        h.game().MyUnlockSongList.insert("s004");
        Ring().UpdateLock();
        ASSERT_TRUE(ToTheFront(h, "s003"));
        ASSERT_TRUE(h.PressKey("Return"));
        ASSERT_TRUE(h.WaitActive("MusicSelect/Center/TotalMusicDownloadPopup/Frame/OK", 5));
        h.Advance(0.5);
        EXPECT_TRUE(h.Screenshot(std::string("select_total_download_") + c.name + ".png"));
        ASSERT_TRUE(h.Click("MusicSelect/Center/TotalMusicDownloadPopup/Frame/Cancel"));
        h.Advance(0.5);
        // Declined once, the batch is not offered again: the song's own download is.
        ASSERT_TRUE(h.PressKey("Return"));
        ASSERT_TRUE(h.WaitActive("MusicSelect/Center/MusicDownloadPopup/Frame/OK", 5));
        h.Advance(0.5);
        EXPECT_TRUE(h.Screenshot(std::string("select_download_") + c.name + ".png"));
        ASSERT_TRUE(h.Click("MusicSelect/Center/MusicDownloadPopup/Frame/Cancel"));
        ASSERT_TRUE(ToTheFront(h, "s002"));
        ASSERT_TRUE(h.PressKey("Return"));
        ASSERT_TRUE(h.WaitActive(kStart + "Start", 5));
        h.Advance(1);
        EXPECT_TRUE(h.Screenshot(std::string("select_start_popup_") + c.name + ".png"));
    }
}
