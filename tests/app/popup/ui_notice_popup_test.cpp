// The notice popup of its template: each mode's text and buttons, what confirming and cancelling do
// with the after-patch flag, its keys and buttons, and its picture with and without its bundle.
#include "app/popup/ui_notice_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/db_mgr.h"
#include "engine/input/input_event.h"
#include "engine/render/label.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "online/game/game_mgr.h"
#include "tests/app/popup/popup_bundles.h"
#include "tests/app/support/app_world.h"

namespace app::test {
namespace {

using MODE = UINoticePopup::MODE;

// The popup under test with its surroundings replaced by recorders: pages collects the addresses
// it asks to open, and screens counts the requests for the timing screens.
class NoticePopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::DBMgr::Release();
        auto& strings = content::DBMgr::Ins().mStringTable;
        // The expected texts end without "{0}", so the popup must replace the placeholder with
        // nothing before showing them.
        strings.Set("UICommonPopup_AskTutorialSkip", "Watch the tutorial?{0}");
        strings.Set("UICommonPopup_SongFileError", "The song's files are damaged.{0}");
        // Registered before the popup is made, so its picture can become a texture without a real
        // window.
        w.world.set_service<engine::RenderDevice>(&device);
        engine::GameObject* holder = w.world.CreateObject("_GameMgr");
        holder->SetActive(false);
        // The popup is never handed this object. The tests set and read AfterPatchConnect on it to
        // see what a click did to the game state.
        game = holder->AddComponent<online::GameMgr>();
        holder->SetActive(true);
        engine::GameObject* ui = w.world.CreateObject("UIRoot");
        ui->AddComponent<engine::UiEventSystem>();
        // The hooks are static and capture this fixture, so TearDown has to clear them before the
        // fixture goes away.
        UINoticePopup::hooks = {"https://example.org/tutorial", [this](const std::string& page) { pages.push_back(page); },
                                [this] { ++screens; }};
        root = w.Instantiate("commonpopup", "NoticePopup", ui);
        ASSERT_NE(root, nullptr);
        popup = root->GetComponent<UINoticePopup>();
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override {
        UINoticePopup::hooks = {};
        // The device is declared after the world and so is destroyed before it. Emptying the world
        // here lets its objects go while the device still exists.
        w.world.DestroyAll();
        content::DBMgr::Release();
    }

    std::string Text() const { return root->Find("Frame/Text")->GetComponent<engine::Label>()->text(); }
    engine::GameObject* Confirm() const { return root->Find("Frame/Confirm"); }
    engine::GameObject* Cancel() const { return root->Find("Frame/Cancel"); }
    void Press(int key) {
        for (auto type : {engine::InputEventType::kKeyDown, engine::InputEventType::kKeyUp}) {
            engine::InputEvent e;
            e.type = type;
            e.key = key;
            // Stamped just after the current clock time, so the event belongs to the frame run
            // below. Press and release each get a frame of their own.
            e.time = w.clocks.time + 0.001;
            w.stepped.QueueInput(e);
            w.Frame();
        }
    }

    PopupBundles bundles;  // before the world's objects: the popup's load may still be waiting on it
    AppWorld w;
    engine::NullRenderDevice device;
    online::GameMgr* game = nullptr;
    engine::GameObject* root = nullptr;
    UINoticePopup* popup = nullptr;
    std::vector<std::string> pages;
    int screens = 0;
};

TEST_F(NoticePopupTest, EachModeShowsItsTextAndItsButtons) {
    const struct {
        MODE mode;
        std::string text;
        bool cancel;
        // Only x and y are compared below.
        engine::Vec3 confirmAt;
    } cases[] = {
        {MODE::Confirm, "Watch the tutorial?", true, {180, -130, -1}},
        {MODE::Notice, "The song's files are damaged.", false, {0, -130, 0}},
        {MODE::Confirm, "Watch the tutorial?", true, {180, -130, -1}},  // back in its place after Notice
        {MODE::None, "", false, {0, -130, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // The popup is not closed between rows, so each Open must undo what the mode before it
        // changed, such as the centred confirm button and the hidden cancel button.
        popup->Open(c.mode);
        EXPECT_TRUE(popup->IsShown());
        EXPECT_EQ(popup->CommonPopupMode, c.mode);
        EXPECT_EQ(Text(), c.text);
        EXPECT_TRUE(Confirm()->activeSelf());
        EXPECT_EQ(Cancel()->activeSelf(), c.cancel);
        const engine::Vec3 at = Confirm()->transform().localPosition();
        EXPECT_FLOAT_EQ(at.x, c.confirmAt.x);
        EXPECT_FLOAT_EQ(at.y, c.confirmAt.y);
    }
}

// The hooks run only when three things meet: the Confirm mode, the after-patch flag and a
// confirming click. The flag is cleared by a confirm in Confirm mode and by a cancel in either
// mode; the notice's confirm leaves it set.
TEST_F(NoticePopupTest, OnlyConfirmingTheConfirmModeAfterAPatchOpensTheTutorialAndTheTimingScreens) {
    const struct {
        const char* name;
        MODE mode;
        bool afterPatch;
        bool confirm;  // else cancel
        int pagesOpened, screensOpened;
        // What AfterPatchConnect must hold after the click.
        bool afterPatchLeft;
    } cases[] = {
        {"confirm after a patch", MODE::Confirm, true, true, 1, 1, false},
        {"confirm with no patch", MODE::Confirm, false, true, 0, 0, false},
        {"the notice's confirm", MODE::Notice, true, true, 0, 0, true},
        {"cancel after a patch", MODE::Confirm, true, false, 0, 0, false},
        {"the notice's cancel", MODE::Notice, true, false, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The hooks add to these across rows, so both start afresh for each.
        pages.clear();
        screens = 0;
        game->AfterPatchConnect = c.afterPatch;
        popup->Open(c.mode);
        // Calls the handlers directly, which lets the notice's cancel be tried although its button
        // is hidden.
        c.confirm ? popup->OnClick_Confirm() : popup->OnClick_Cancel();
        EXPECT_FALSE(popup->IsShown());
        EXPECT_EQ(pages.size(), static_cast<size_t>(c.pagesOpened));
        // Passes on an empty list; the size check above is what catches a missing page.
        for (const auto& page : pages) EXPECT_EQ(page, "https://example.org/tutorial");
        EXPECT_EQ(screens, c.screensOpened);
        EXPECT_EQ(game->AfterPatchConnect, c.afterPatchLeft);
    }
    // A hidden popup answers no clicks; without hooks a confirmation only hides.
    game->AfterPatchConnect = true;
    // The last row left the popup hidden. Had either click been taken, the flag would be cleared.
    popup->OnClick_Confirm();
    popup->OnClick_Cancel();
    EXPECT_TRUE(game->AfterPatchConnect);
    UINoticePopup::hooks = {};
    popup->Open(MODE::Confirm);
    popup->OnClick_Confirm();
    EXPECT_FALSE(popup->IsShown());
    // The flag is cleared even though there were no hooks to call.
    EXPECT_FALSE(game->AfterPatchConnect);
}

TEST_F(NoticePopupTest, EnterConfirmsEscapeCancelsAndItsButtonsClick) {
    game->AfterPatchConnect = true;
    popup->Open(MODE::Confirm);
    // Gives the newly shown popup a frame before the key arrives.
    w.Frame();
    Press(engine::kKeyEscape);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(game->AfterPatchConnect);
    EXPECT_EQ(screens, 0);

    game->AfterPatchConnect = true;
    popup->Open(MODE::Confirm);
    w.Frame();
    Press(engine::kKeyReturn);
    EXPECT_FALSE(popup->IsShown());
    // The count was not reset after Escape, so 1 also shows that only Enter asked for the screens.
    EXPECT_EQ(screens, 1);

    // The notice has no cancel button: the back key dismisses it as its confirm button does.
    game->AfterPatchConnect = true;
    popup->Open(MODE::Notice);
    w.Frame();
    Press(engine::kKeyEscape);
    EXPECT_FALSE(popup->IsShown());
    // The flag tells the two dismissals apart: a cancel would have cleared it, so the back key
    // went through the confirm.
    EXPECT_TRUE(game->AfterPatchConnect);

    popup->Open(MODE::Confirm);
    // The flag is still set from the step before, so the check below shows that the button reaches
    // the cancel handler.
    Cancel()->GetComponent<engine::Button>()->on_click.Emit();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(game->AfterPatchConnect);
    popup->Open(MODE::Notice);
    Confirm()->GetComponent<engine::Button>()->on_click.Emit();
    EXPECT_FALSE(popup->IsShown());
}

TEST_F(NoticePopupTest, ItsPictureComesFromTheNoticeBundleAndWithoutOneItGoesWithout) {
    // The pass without a bundle has to come first: the archive written in the other pass stays in
    // the folder.
    for (bool withBundle : {false, true}) {
        SCOPED_TRACE(withBundle);
        // WriteExpansion stores the bundle as "assets/noticepopup_c" in the archive, with the
        // picture as its one entry.
        if (withBundle) bundles.WriteExpansion({{"noticepopup", {{"noticepopup.png", bundles.Png()}}}});
        // Clears the manager between passes, so the second looks for the bundle anew instead of
        // relying on the first one's outcome.
        bundles.mgr->AllClear();
        engine::GameObject* made = w.Instantiate("commonpopup", "NoticePopup");
        ASSERT_NE(made, nullptr);
        engine::GameObject* picture = made->Find("Frame/Picture");
        auto* sprite = picture->GetComponent<engine::SpriteRenderer>();
        made->GetComponent<UINoticePopup>()->Open(MODE::Notice);
        // Stops as soon as the texture is there. Without a bundle it runs the full 0.5 seconds,
        // which gives a picture that should not come time to appear.
        w.RunUntil([&] { return sprite->texture() != nullptr; }, 0.5);
        EXPECT_EQ(sprite->texture() != nullptr, withBundle);
        // Without a texture the picture object is switched off, while the text below is shown in
        // both passes.
        EXPECT_EQ(picture->activeSelf(), withBundle);
        EXPECT_EQ(made->Find("Frame/Text")->GetComponent<engine::Label>()->text(), "The song's files are damaged.");
        w.world.Destroy(made);
    }
}

}  // namespace
}  // namespace app::test
