// The quit popup: the back key toggles it, cancelling runs its callback, confirming quits.
#include "app/popup/ui_exit_popup.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "tests/app/support/app_world.h"

namespace {

// The first Open and cancel leave the popup hidden with its callback still stored. That is why
// Check, which takes no callback, can show it again and the next hide still raises cancels from 1
// to 2.
TEST(UIExitPopup, CheckTwiceOpensThenHidesRunningTheCallbackOnTheHide) {
    app::test::AppWorld w;
    auto* root = w.Instantiate("commonpopup", "ExitPopup");
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<app::UIExitPopup>();
    int cancels = 0;
    popup->Open([&] { ++cancels; });
    popup->OnClick_Cancel();
    ASSERT_EQ(cancels, 1);

    popup->Check();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(cancels, 1);
    popup->Check();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(cancels, 2);
    popup->OnClick_Cancel();  // hidden: nothing to cancel
    EXPECT_EQ(cancels, 2);
}

TEST(UIExitPopup, ItsButtonsCancelAndQuit) {
    app::test::AppWorld w;
    auto* root = w.Instantiate("commonpopup", "ExitPopup");
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<app::UIExitPopup>();
    int quits = 0, cancels = 0;
    app::UIExitPopup::quitGame = [&] { ++quits; };
    popup->Open([&] { ++cancels; });
    // A frame passes before the first click, as in the error popup's test, where Start connects
    // the button.
    w.Frame();
    root->Find("Frame/Cancel")->GetComponent<engine::Button>()->on_click.Emit();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(popup->IsShown());
    // The cancel has hidden the popup, so Check brings it back before the confirm button is used.
    popup->Check();
    root->Find("Frame/Confirm")->GetComponent<engine::Button>()->on_click.Emit();
    EXPECT_EQ(quits, 1);
    // quitGame is static and its lambda refers to a local of this test, so it must not stay set
    // after the test returns.
    app::UIExitPopup::quitGame = nullptr;
}

}  // namespace
