// The shop in the whole client, opened from the song screen's top bar: the tabs with their lines and
// limits, a purchase that pays and grants (the goods on screen follow), a double tap that buys once, too
// few goods (the notice, nothing sent; with a stale count the server refuses for want of goods), a
// limited row refused by the server past its limit and shown
// sold out once the limits are fetched again, and season-song rows owned or not. The shoes-10 row is
// made a once-a-week row on both sides (as a content change would) so that a new player reaches its
// limit with the goods a sign-up gives.
#include <gtest/gtest.h>

#include <string>

#include "app/shop/shop_buy_popup.h"
#include "app/shop/shop_main.h"
#include "app/shop/shop_scroll_row.h"
#include "content/db_mgr.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_panel.h"
#include "tests/support/screen_harness.h"

namespace {

using test::ScreenHarness;
using TAB = app::ShopMain::TAB;

const std::string kPopup = "MusicSelect/Center/ShopPopup";
const std::string kBody = kPopup + "/Body/";
const std::string kLines = kBody + "List/Content/";
const std::string kBuy = kBody + "BuyPopup/Frame/";
constexpr int kLimitedRow = 201;

std::string Goods(int kind) { return "MusicSelect/BottomInfo/Bar/Goods/Goods" + std::to_string(kind) + "/Value"; }
std::string Text(const std::string& key) { return content::DBMgr::Ins().GetString(key); }

void LimitShoes10(nlohmann::json& tables) {
    for (auto& row : tables["shop"])
        if (row["ID"] == kLimitedRow) {
            row["LimitType"] = 1;
            row["LimitCount"] = 1;
        }
}

void LimitClientShoes10() {
    for (auto& row : content::DBMgr::Ins().ShopTable[2])
        if (row.ID == kLimitedRow) {
            row.LimitType = DB::Shop::LIMITTYPE::Week;
            row.LimitCount = 1;
        }
}

std::vector<int> ShownIds() {
    std::vector<int> ids;
    for (const DB::Shop& row : app::ShopMain::Ins()->newTables()) ids.push_back(row.ID);
    return ids;
}

bool Enabled(ScreenHarness& h, const std::string& path) {
    engine::GameObject* o = h.Find(path);
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && b->interactable();
}

// The grid scrolled as a drag would: 0 the first line at the top, 1 the last line in view.
void ScrollGrid(ScreenHarness& h, float position) {
    if (engine::GameObject* list = h.Find(kBody + "List"))
        if (auto* panel = list->GetComponent<engine::ScrollPanel>()) panel->set_position(position);
    h.Step(1);
}

::testing::AssertionResult OpenShop(ScreenHarness& h) {
    if (auto r = h.Click("MusicSelect/TopBar/Shop"); !r) return r;
    if (auto r = h.WaitActive(kLines + "Row/Item0/Buy", 5); !r) return r;
    if (!h.RunUntil([&] { return h.game().IsGetShopLimitBuy; }, 10))
        return ::testing::AssertionFailure() << "the limits never came";
    h.Step(2);
    return ::testing::AssertionSuccess();
}

TEST(ShopScreen, TabsPurchasesLimitsAndSeasonSongs) {
    test::ScreenHarnessOptions o = test::PicturesIn(test::kScreenShapes[0]);
    o.serverTables = LimitShoes10;
    ScreenHarness h(o);
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    LimitClientShoes10();
    auto& goods = h.game().MyInfo.Goods;  // gold shoes, shoes, rainbow shoes, PP
    const auto start = goods;
    ASSERT_GE(start[3], 60) << "a new player can pay the starter package";
    ASSERT_LT(start[3], 120) << "and not twice";

    // The gold-shoes tab: six rows, three to a line; the limited ones show their count.
    ASSERT_TRUE(OpenShop(h));
    EXPECT_EQ(app::ShopMain::Ins()->currentTab(), TAB::GoldShoes);
    EXPECT_EQ(ShownIds(), (std::vector<int>{101, 102, 103, 104, 105, 106}));
    EXPECT_EQ(app::ShopMain::Ins()->rows().size(), 3u) << "count / 3 + 1 lines";
    EXPECT_TRUE(h.Shown(kLines + "Row2/Item2"));
    EXPECT_FALSE(h.Shown(kLines + "Row3")) << "a line that starts past the end hides";
    EXPECT_EQ(h.LabelText(kBody + "CatDesc"), Text("Shop.CatDesc_0"));
    EXPECT_TRUE(h.Shown(kLines + "Row/Item0/LimitGroup0"));
    EXPECT_FALSE(h.Shown(kLines + "Row/Item0/LimitGroup1"));
    EXPECT_EQ(h.LabelText(kLines + "Row/Item2/LimitGroup1/Limit"), "Bought 0 of 3");
    EXPECT_EQ(h.LabelText(kLines + "Row/Item0/Buy/Price"), "50");
    EXPECT_TRUE(h.Screenshot("shop_goldshoes_1280x720.png"));

    // Right: the shoes tab, four rows; the starter package sits alone on the second line.
    ASSERT_TRUE(h.PressKey("Right"));
    EXPECT_EQ(app::ShopMain::Ins()->currentTab(), TAB::Shoes);
    EXPECT_EQ(ShownIds(), (std::vector<int>{201, 202, 203, 204}));
    EXPECT_TRUE(h.Shown(kLines + "Row2/Item0"));
    EXPECT_FALSE(h.Shown(kLines + "Row2/Item1"));
    EXPECT_FALSE(h.Shown(kLines + "Row3"));
    EXPECT_EQ(h.LabelText(kLines + "Row/Item0/LimitGroup1/Limit"), "Bought 0 of 1");
    h.Step(2);
    EXPECT_TRUE(h.Screenshot("shop_shoes_1280x720.png"));

    // The starter package (60 PP), on the second line: Down to it (the grid scrolls it into view) and a
    // tap; the question, then a double tap that sends one purchase.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(h.PressKey("Down"));
    EXPECT_GT(h.Find(kBody + "List")->GetComponent<engine::ScrollPanel>()->offset(), 0);
    ASSERT_TRUE(h.Click(kLines + "Row2/Item0/Buy"));
    ASSERT_TRUE(h.WaitActive(kBuy + "Buy", 2));
    EXPECT_EQ(h.LabelText(kBuy + "Price"), "60");
    h.Step(2);
    EXPECT_TRUE(h.Screenshot("shop_buy_1280x720.png"));
    app::ShopBuyPopup* buy = app::ShopMain::Ins()->BuyPopup();
    ASSERT_TRUE(h.Click(kBuy + "Buy"));
    EXPECT_TRUE(buy->isSending() || h.Shown("MusicSelect/Center/RewardPopup"));
    if (buy->isSending()) {
        EXPECT_FALSE(Enabled(h, kBuy + "Buy")) << "disabled until the answer";
        EXPECT_FALSE(buy->Buy(buy->entry())) << "a second tap sends nothing";
    }
    ASSERT_TRUE(h.WaitActive("MusicSelect/Center/RewardPopup/Body/Close", 10));
    ASSERT_TRUE(h.DismissRewards());
    EXPECT_EQ(h.ErrorText(), "");
    EXPECT_FALSE(h.Shown(kBody + "BuyPopup"));
    EXPECT_EQ(goods[3], start[3] - 60) << "paid once";
    EXPECT_EQ(goods[1], start[1] + 20);
    EXPECT_EQ(goods[0], start[0] + 2);
    EXPECT_TRUE(h.RunUntil([&] { return h.LabelText(Goods(3)) == std::to_string(start[3] - 60); }, 2)) << h.LabelText(Goods(3));
    EXPECT_EQ(h.LabelText(Goods(1)), std::to_string(start[1] + 20));
    EXPECT_EQ(h.LabelText(kLines + "Row2/Item0/LimitGroup1/Limit"), "Bought 0 of 1") << "the count stays as fetched";

    // Again: too few PP now. The notice, no request, nothing changes, the question stays.
    ASSERT_TRUE(h.Click(kLines + "Row2/Item0/Buy"));
    ASSERT_TRUE(h.WaitActive(kBuy + "Buy", 2));
    const auto before = goods;
    ASSERT_TRUE(h.Click(kBuy + "Buy"));
    EXPECT_FALSE(buy->isSending());
    ASSERT_TRUE(h.RunUntil([&] { return !h.ErrorText().empty(); }, 2));
    EXPECT_EQ(h.ErrorText(), Text("Error.BuyShopLackOfGoods"));
    ASSERT_TRUE(h.Click("UIRoot/ErrorPopup/Frame/OK"));
    EXPECT_EQ(goods, before);
    EXPECT_TRUE(h.Shown(kBody + "BuyPopup"));
    ASSERT_TRUE(h.PressKey("Escape"));
    EXPECT_FALSE(h.Shown(kBody + "BuyPopup"));
    EXPECT_TRUE(h.Shown(kPopup)) << "Escape closes the question only";

    // A client that believes in gold shoes it does not have (a stale count): the server refuses the
    // purchase for want of goods and nothing changes.
    ScrollGrid(h, 0);
    goods[0] += 100;
    ASSERT_TRUE(h.Click(kLines + "Row/Item1/Buy"));
    ASSERT_TRUE(h.WaitActive(kBuy + "Buy", 2));
    ASSERT_TRUE(h.Click(kBuy + "Buy"));
    ASSERT_TRUE(h.RunUntil([&] { return !h.ErrorText().empty(); }, 10));
    EXPECT_EQ(h.ErrorText(), Text("Error.BuyShopLackOfGoods")) << "the server's refusal";
    ASSERT_TRUE(h.Click("UIRoot/ErrorPopup/Frame/OK"));
    goods[0] -= 100;
    EXPECT_EQ(goods, before) << "a refusal changes nothing";
    ASSERT_TRUE(h.PressKey("Escape"));

    // The once-a-week shoes (1 gold shoe), bought by the keys' Enter; a second time the server refuses.
    ScrollGrid(h, 0);
    ASSERT_TRUE(h.Click(kLines + "Row/Item0/Buy"));
    ASSERT_TRUE(h.WaitActive(kBuy + "Buy", 2));
    ASSERT_TRUE(h.PressKey("Return"));
    ASSERT_TRUE(h.WaitActive("MusicSelect/Center/RewardPopup/Body/Close", 10));
    ASSERT_TRUE(h.DismissRewards());
    EXPECT_EQ(goods[1], before[1] + 10);
    EXPECT_EQ(goods[0], before[0] - 1);
    const auto afterOne = goods;
    ASSERT_TRUE(h.Click(kLines + "Row/Item0/Buy"));
    ASSERT_TRUE(h.WaitActive(kBuy + "Buy", 2));
    ASSERT_TRUE(h.PressKey("Return"));
    ASSERT_TRUE(h.RunUntil([&] { return !h.ErrorText().empty(); }, 10));
    EXPECT_EQ(h.ErrorText(), Text("Error.BuyShopLimitOver"));
    ASSERT_TRUE(h.Click("UIRoot/ErrorPopup/Frame/OK"));
    EXPECT_EQ(goods, afterOne) << "a refusal changes nothing";
    EXPECT_TRUE(h.Shown(kBody + "BuyPopup")) << "the question stays after a refusal";
    EXPECT_TRUE(Enabled(h, kBuy + "Buy"));
    ASSERT_TRUE(h.PressKey("Escape"));

    // Limits fetched again (a new run would): both limited rows are sold out, their buttons disabled.
    ASSERT_TRUE(h.PressKey("Escape"));
    EXPECT_FALSE(h.Shown(kPopup));
    h.game().IsGetShopLimitBuy = false;
    ASSERT_TRUE(OpenShop(h));
    ASSERT_TRUE(h.Click(kBody + "Tabs/Shoes"));
    h.Step(2);
    EXPECT_EQ(h.LabelText(kLines + "Row/Item0/LimitGroup1/Limit"), "Bought 1 of 1");
    EXPECT_TRUE(h.Shown(kLines + "Row/Item0/SoldOut"));
    EXPECT_FALSE(Enabled(h, kLines + "Row/Item0/Buy"));
    EXPECT_EQ(h.LabelText(kLines + "Row2/Item0/LimitGroup1/Limit"), "Bought 1 of 1");
    EXPECT_TRUE(h.Shown(kLines + "Row2/Item0/SoldOut"));
    EXPECT_FALSE(h.Shown(kLines + "Row/Item1/SoldOut"));
    EXPECT_TRUE(Enabled(h, kLines + "Row/Item1/Buy"));

    // Season songs: a song with a goods bonus is sold out once the song is owned; a pair only once
    // both are.
    ASSERT_TRUE(h.PressKey("Right"));
    EXPECT_EQ(app::ShopMain::Ins()->currentTab(), TAB::SeasonSong);
    EXPECT_EQ(ShownIds(), (std::vector<int>{701, 702}));
    for (const char* song : {"s004", "s005", "s006"}) ASSERT_FALSE(h.game().MyUnlockSongList.contains(song)) << song;
    EXPECT_TRUE(h.Shown(kLines + "Row/Item0/SeasonIconObject"));
    EXPECT_FALSE(h.Shown(kLines + "Row/Item0/Icon"));
    EXPECT_TRUE(h.Shown(kLines + "Row/Item0/Buy"));
    EXPECT_FALSE(h.Shown(kLines + "Row/Item0/SoldOut"));
    EXPECT_TRUE(h.Shown(kLines + "Row/Item1/SeasonIconObject/Eyecatch2Bar")) << "a second song";
    h.game().AddUnLockSongList("s005");
    h.game().AddUnLockSongList("s004");
    app::ShopMain::Ins()->ResetUI();
    h.Step(2);
    EXPECT_TRUE(h.Shown(kLines + "Row/Item0/SoldOut"));
    EXPECT_FALSE(h.Shown(kLines + "Row/Item0/Buy"));
    EXPECT_FALSE(h.Shown(kLines + "Row/Item1/SoldOut")) << "s006 is not owned yet";
    EXPECT_TRUE(h.Shown(kLines + "Row/Item1/Buy"));
    EXPECT_TRUE(h.Screenshot("shop_season_1280x720.png"));
    h.game().AddUnLockSongList("s006");
    app::ShopMain::Ins()->ResetUI();
    EXPECT_TRUE(h.Shown(kLines + "Row/Item1/SoldOut"));
    ASSERT_TRUE(h.PressKey("Right"));
    EXPECT_EQ(app::ShopMain::Ins()->currentTab(), TAB::SeasonSong) << "the last tab stays";
    ASSERT_TRUE(h.PressKey("Escape"));
    EXPECT_FALSE(h.Shown(kPopup));
    EXPECT_EQ(h.CurrentScene(), "SelectMusic");
}

// The portrait shape: the tabs and the question, by keys and taps.
TEST(ShopScreen, TabsAndTheQuestionInPortrait) {
    ScreenHarness h(test::PicturesIn(test::kScreenShapes[1]));
    ASSERT_TRUE(h.ok()) << h.error();
    ASSERT_TRUE(h.WaitScene("SelectMusic"));
    ASSERT_TRUE(OpenShop(h));
    EXPECT_TRUE(h.Screenshot("shop_goldshoes_720x1280.png"));
    ASSERT_TRUE(h.Click(kBody + "Tabs/SeasonSong"));
    h.Step(2);
    EXPECT_TRUE(h.Screenshot("shop_season_720x1280.png"));
    ASSERT_TRUE(h.PressKey("Left"));
    EXPECT_EQ(app::ShopMain::Ins()->currentTab(), TAB::Shoes);
    ScrollGrid(h, 1);
    ASSERT_TRUE(h.Click(kLines + "Row2/Item0/Buy"));
    ASSERT_TRUE(h.WaitActive(kBuy + "Buy", 2));
    h.Step(2);
    EXPECT_TRUE(h.Screenshot("shop_buy_720x1280.png"));
    ASSERT_TRUE(h.Click(kBuy + "Cancel"));
    EXPECT_FALSE(h.Shown(kBody + "BuyPopup"));
    ASSERT_TRUE(h.PressKey("Escape"));
    EXPECT_FALSE(h.Shown(kPopup));
}

}  // namespace
