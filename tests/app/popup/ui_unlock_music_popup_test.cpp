// The unlock question of its template: the goods icon and price of each lock type, which goods pay,
// and what confirming does with enough goods (the request, the body hidden) and with too few or a song
// no goods pay (the lack-of-goods error, nothing sent).
#include "app/popup/ui_unlock_music_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/db_mgr.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "online/game/error_popup_view.h"
#include "online/game/game_mgr.h"
#include "tests/app/support/app_world.h"

namespace {

using LOCK_TYPE = DB::Song::LOCK_TYPE;

// Records what the game state shows.
class RecordedErrors : public online::ErrorPopupView {
public:
    // Keeps only the text and drops the callback, so a test can read the errors in order and
    // nothing runs on a dismissal.
    void Open(const std::string& text, std::function<void()>) override { shown.push_back(text); }
    bool Close() override { return false; }
    bool IsShown() const override { return false; }
    std::vector<std::string> shown;
};

// Sets just the fields these tests depend on. The ID is what the fake send records, so it
// identifies the song in the request.
DB::Song LockedSong(LOCK_TYPE type, int price) {
    DB::Song song;
    song.ID = "s006";
    song.LockType = type;
    song.LockValue = price;
    return song;
}

// Confirming has two observable outcomes here: an ID added to sent or a text added to
// errors.shown. Each test checks both lists, so a confirm that did both would fail.
class UnlockMusicPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Dropping the singleton first keeps tables left by an earlier test out of this one; the
        // next Ins() call then fills in the one string needed.
        content::DBMgr::Release();
        content::DBMgr::Ins().mStringTable.Set("Error.UnlockSongLackOfGoods", "Not enough goods.");
        engine::GameObject* holder = w.world.CreateObject("_GameMgr");
        // The holder stays inactive until errorPopUp is set, so whatever activation runs already
        // finds the recording view in place.
        holder->SetActive(false);
        game = holder->AddComponent<online::GameMgr>();
        game->errorPopUp = &errors;
        holder->SetActive(true);
        root = w.Instantiate("commonpopup", "UnlockMusicPopup");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use root and popup
        // without null checks.
        ASSERT_NE(root, nullptr);
        popup = root->GetComponent<app::UIUnlockMusicPopup>();
        ASSERT_NE(popup, nullptr);
        popup->sendUnlock = [this](const DB::Song& song) { sent.push_back(song.ID); };
    }
    void TearDown() override {
        // Members are destroyed in reverse order, so errors and sent go before w. Destroying the
        // objects here ends their use of &errors and of the lambda's captured this while both are
        // still valid.
        w.world.DestroyAll();
        content::DBMgr::Release();
    }

    std::string Icon() const { return root->Find("Body/Price/Icon")->GetComponent<engine::SpriteRenderer>()->sprite(); }
    bool IconShown() const { return root->Find("Body/Price/Icon")->activeSelf(); }
    std::string Price() const { return root->Find("Body/Price/Value")->GetComponent<engine::Label>()->text(); }

    app::test::AppWorld w;
    RecordedErrors errors;
    online::GameMgr* game = nullptr;
    engine::GameObject* root = nullptr;
    app::UIUnlockMusicPopup* popup = nullptr;
    std::vector<std::string> sent;
};

TEST(UnlockMusicPay, TheGoodsOfTheLockTypePayAndNoOtherTypeCanBePaid) {
    const std::array<int, 4> goods{10, 300, 2, 50};  // gold shoes, shoes, rainbow shoes, PP
    const struct {
        LOCK_TYPE type;
        int price;
        bool pays;
        const char* icon;
    } cases[] = {
        {LOCK_TYPE::GoldShoes, 10, true, "money_icon_goldshoes"}, {LOCK_TYPE::GoldShoes, 11, false, "money_icon_goldshoes"},
        {LOCK_TYPE::Shoes, 300, true, "money_icon_shoes"},        {LOCK_TYPE::RainbowShoes, 3, false, "money_icon_RBshoes"},
        {LOCK_TYPE::PP, 50, true, "money_icon_pp"},                {LOCK_TYPE::Drop, 0, false, ""},
        {LOCK_TYPE::Daily, 0, false, ""},                          {LOCK_TYPE::None, 0, false, ""},
    };
    // The price is an inclusive limit: 10 gold shoes pay for 10 but not for 11. Drop, Daily and
    // None are refused even at price 0, which a bare comparison of amounts would accept.
    for (const auto& c : cases) {
        EXPECT_EQ(app::UIUnlockMusicPopup::IsEnablePay(c.type, c.price, goods), c.pays) << static_cast<int>(c.type);
        EXPECT_EQ(app::UIUnlockMusicPopup::GoodsIcon(c.type), c.icon) << static_cast<int>(c.type);
    }
}

TEST_F(UnlockMusicPopupTest, EnoughGoodsSendTheUnlockAndTooFewShowTheErrorAndSendNothing) {
    // Slot 1 holds the shoes, so 1200 against a price of 1500 is 300 short.
    game->MyInfo.Goods = {0, 1200, 0, 0};
    popup->Open(LockedSong(LOCK_TYPE::Shoes, 1500));
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(Icon(), "money_icon_shoes");
    EXPECT_EQ(Price(), "1,500");
    popup->OnClick_Confirm();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(errors.shown, std::vector<std::string>{"Not enough goods."});
    EXPECT_TRUE(root->Find("Body")->activeSelf());

    // The popup is not opened again, so this confirm passes only if the goods are read at the
    // click and not remembered from Open. Holding exactly 1500 is enough.
    game->MyInfo.Goods = {0, 1500, 0, 0};
    popup->OnClick_Confirm();
    EXPECT_EQ(sent, std::vector<std::string>{"s006"});
    EXPECT_FALSE(root->Find("Body")->activeSelf());  // the answer shows the reward
    popup->OnClick_Cancel();
    EXPECT_FALSE(popup->IsOpen());
}

TEST_F(UnlockMusicPopupTest, ASongThatOnlyDropsShowsNoGoodsAndCannotBeUnlocked) {
    // Plenty of each kind and a price of 0 leave the lock type as the sole reason for the refusal.
    game->MyInfo.Goods = {999, 999, 999, 999};
    popup->Open(LockedSong(LOCK_TYPE::Drop, 0));
    EXPECT_FALSE(IconShown());
    popup->OnClick_Confirm();
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(errors.shown, std::vector<std::string>{"Not enough goods."});
}

}  // namespace
