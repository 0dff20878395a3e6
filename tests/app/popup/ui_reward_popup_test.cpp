// The reward popup of its template: the text and sprite of each kind and show type, the song title and
// picture (or none), the 2 s before a close runs its action, the 1.5 s hide after any close, and a chain
// of pending rewards played from the last entry to the first without stalling.
#include "app/popup/ui_reward_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/popup/ui_unlock_music_popup.h"
#include "content/db_mgr.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "tests/app/popup/popup_bundles.h"
#include "tests/app/support/app_world.h"

namespace app::test {
namespace {

constexpr int kGold = 1, kShoes = 2, kMusic = 3, kRainbow = 4, kPP = 5, kExp = 7;

online::RewardInfo Reward(int mainType, const std::string& subType, int value, int showType = -1) {
    return {mainType, subType, value, showType};
}

class RewardPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::DBMgr::Release();
        auto& db = content::DBMgr::Ins();
        db.mStringTable.Set("UIRewardPopupCount", "Got {0}");
        db.mStringTable.Set("UIRewardPopupCount_LevelUpEvent", "Level up: {0}");
        db.mStringTable.Set("UIRewardPopupCount_DuplicationSong", "Owned, so {0}");
        db.mStringTable.Set("UIRewardPopupMusic", "Song: {0}");
        db.mStringTable.Set("UIRewardPopupMusic_Event", "Event song: {0}");
        DB::Song song;
        song.ID = "s1";
        song.TitleEng = "First Light";
        db.SongTable.Add("s1", song);
        w.world.set_service<engine::RenderDevice>(&device);
        root = w.Instantiate("commonpopup", "RewardPopup");
        ASSERT_NE(root, nullptr);
        popup = root->GetComponent<UIRewardPopup>();
        ASSERT_NE(popup, nullptr);
        w.Frame();
    }
    void TearDown() override {
        w.world.DestroyAll();
        content::DBMgr::Release();
    }

    std::string Icon() const {
        return root->Find("Body/Item/Icon")->GetComponent<engine::SpriteRenderer>()->sprite();
    }
    bool IconShown() const { return root->Find("Body/Item/Icon")->activeSelf(); }
    bool PictureShown() const { return root->Find("Body/Item/Music")->activeSelf(); }
    const engine::TexturePtr& Picture() const {
        return root->Find("Body/Item/Music")->GetComponent<engine::SpriteRenderer>()->texture();
    }

    PopupBundles bundles;
    AppWorld w;
    engine::NullRenderDevice device;
    engine::GameObject* root = nullptr;
    UIRewardPopup* popup = nullptr;
};

TEST_F(RewardPopupTest, EachKindAndShowTypeHasItsTextAndSprite) {
    const struct {
        online::RewardInfo reward;
        const char* text;
        const char* icon;  // nullptr: the song picture shows instead
    } cases[] = {
        {Reward(kGold, "", 1234567), "Got 1,234,567", "money_icon_goldshoes"},
        {Reward(kShoes, "", 0, 2), "Level up: 0", "money_icon_shoes"},
        {Reward(kRainbow, "", 3), "Got 3", "money_icon_RBshoes"},
        {Reward(kPP, "", 50, 200), "Owned, so 50", "money_icon_RBshoes"},  // PP shares the rainbow sprite
        {Reward(kExp, "", 10, 7), "Got 10", ""},                           // unlisted show type: plain text
        {Reward(kMusic, "s1", 0, 100), "Event song: First Light", nullptr},
        {Reward(kMusic, "s1", 0, 2), "Song: First Light", nullptr},
        {Reward(kMusic, "gone", 0), "Song: ", nullptr},  // not in the song table: an empty title
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        popup->Open(c.reward, nullptr);
        EXPECT_TRUE(popup->IsShown());
        EXPECT_EQ(popup->CountText(), c.text);
        EXPECT_EQ(IconShown(), c.icon != nullptr);
        EXPECT_EQ(PictureShown(), c.icon == nullptr);
        if (c.icon) {
            EXPECT_EQ(Icon(), c.icon);
        }
    }
    // The four-argument form keeps the show type of the reward before.
    popup->Open(Reward(kShoes, "", 5, 2), nullptr);
    popup->Open(kGold, "", 6, nullptr);
    EXPECT_EQ(popup->CountText(), "Level up: 6");
}

TEST_F(RewardPopupTest, ASongShowsItsPictureFromItsBundleAndNoneWithoutOne) {
    // Songs without a resource path row share the picture bundle "p"; "s2" names one that is missing.
    bundles.WriteMusicBundle("p", {{"s1.png", bundles.Png()}});
    content::DBMgr::Ins().ResourcePathTable.Add("s2", DB::ResourcePath{"s2", 3, "p_missing", "s2"});
    const struct {
        const char* song;
        bool picture;
    } cases[] = {{"s1", true}, {"s2", false}, {"gone", false}};  // the bundle lacks "gone"'s picture
    for (const auto& c : cases) {
        SCOPED_TRACE(c.song);
        popup->Open(Reward(kMusic, c.song, 0), nullptr);
        EXPECT_EQ(Picture(), nullptr);  // empty until it arrives
        w.Advance(0.1);
        EXPECT_TRUE(PictureShown());
        EXPECT_EQ(Picture() != nullptr, c.picture);
    }
    // A goods reward after it hides the picture.
    popup->Open(Reward(kShoes, "", 1), nullptr);
    EXPECT_FALSE(PictureShown());
}

TEST_F(RewardPopupTest, ACloseWithinTwoSecondsRunsNoActionButStillHides) {
    int closed = 0;
    popup->Open(Reward(kShoes, "", 10), [&] { ++closed; });
    w.Advance(1.0);
    EXPECT_TRUE(popup->Close());
    EXPECT_EQ(closed, 0);
    w.Advance(1.4);
    EXPECT_TRUE(popup->IsShown());
    w.Advance(0.2);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(popup->Close());  // hidden: nothing to close
    EXPECT_EQ(closed, 0);

    popup->Open(Reward(kShoes, "", 10), [&] { ++closed; });
    w.Advance(2.1);
    EXPECT_TRUE(popup->Close());
    EXPECT_EQ(closed, 1);
    w.Advance(1.6);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(RewardPopupTest, AChainShowsTheLastEntryFirstAndEachStaysUntilItsOwnClose) {
    popup->Open(
        std::vector<online::RewardInfo>{Reward(kGold, "", 1), Reward(kShoes, "", 2), Reward(kPP, "", 3)});
    std::vector<int> seen{popup->rewardInfo().Value};
    for (int step = 0; step < 2; ++step) {
        w.Advance(2.1);
        ASSERT_TRUE(popup->Close());
        seen.push_back(popup->rewardInfo().Value);
        // The close's hide does not take the next reward away.
        w.Advance(3.0);
        EXPECT_TRUE(popup->IsShown()) << "step " << step;
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
    w.Advance(2.1);
    ASSERT_TRUE(popup->Close());  // the last one: the chain ends
    EXPECT_EQ(popup->rewardInfo().Value, 1);
    w.Advance(1.6);
    EXPECT_FALSE(popup->IsShown());
    // The chain's close action is gone: a later reward shown alone closes without reopening anything.
    popup->Open(kShoes, "", 9, nullptr);
    w.Advance(2.1);
    ASSERT_TRUE(popup->Close());
    w.Advance(1.6);
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(RewardPopupTest, TheHideClosesTheUnlockPopupWhenOneIsSet) {
    engine::GameObject* unlock = w.Instantiate("commonpopup", "UnlockMusicPopup");
    ASSERT_NE(unlock, nullptr);
    auto* question = unlock->GetComponent<UIUnlockMusicPopup>();
    w.Frame();
    question->Open(DB::Song{});
    ASSERT_TRUE(question->IsOpen());
    popup->Open(Reward(kMusic, "s1", 0), nullptr);
    w.Advance(2.1);
    popup->Close();
    w.Advance(1.6);
    EXPECT_TRUE(question->IsOpen());  // not this popup's to hide

    popup->UnlockPopupBG = unlock;
    popup->Open(Reward(kMusic, "s1", 0), nullptr);
    w.Advance(2.1);
    popup->Close();
    w.Advance(1.6);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(question->IsOpen());
    EXPECT_FALSE(unlock->Find("Dim")->activeSelf());
}

}  // namespace
}  // namespace app::test
