// The error popup of its template: the string-table text (or the text itself), the callback run once
// on close, a second message that waits for the first, and a callback that opens the popup again.
#include "app/popup/error_popup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/db_mgr.h"
#include "engine/render/label.h"
#include "engine/ui/button.h"
#include "tests/app/support/app_world.h"

namespace {

// Drives the popup component directly, with no game state in between, and reads the label to check
// what is on screen.
class ErrorPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        content::DBMgr::Release();
        content::DBMgr::Ins().mStringTable.Set("Error.LOGINFAIL", "Sign-in failed.");
        // The last test expects this text on the button.
        content::DBMgr::Ins().mStringTable.Set("Popup.OK", "OK");
        root = w.Instantiate("commonpopup", "ErrorPopup");
        ASSERT_NE(root, nullptr);
        popup = root->GetComponent<app::ErrorPopup>();
        ASSERT_NE(popup, nullptr);
    }
    void TearDown() override { content::DBMgr::Release(); }
    std::string Shown() const { return root->Find("Frame/Desc")->GetComponent<engine::Label>()->text(); }

    app::test::AppWorld w;
    engine::GameObject* root = nullptr;
    app::ErrorPopup* popup = nullptr;
};

TEST_F(ErrorPopupTest, ShowsTheStringTableTextOrTheTextItself) {
    EXPECT_FALSE(popup->IsShown());
    // A message may come without a callback; closing it then only hides the popup.
    popup->Open("Error.LOGINFAIL", nullptr);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(Shown(), "Sign-in failed.");
    popup->Close();
    // This text is no key of the string table, so it is shown as it stands.
    popup->Open("Request failed (status:502).", nullptr);
    EXPECT_EQ(Shown(), "Request failed (status:502).");
}

TEST_F(ErrorPopupTest, CloseRunsTheCallbackOnceAndAHiddenPopupClosesNothing) {
    int calls = 0;
    popup->Open("Error.LOGINFAIL", [&] { ++calls; });
    EXPECT_TRUE(popup->Close());
    EXPECT_FALSE(popup->IsShown());
    // The second close finds nothing shown, returns false and must not run the callback again, so
    // the count stays at 1.
    EXPECT_FALSE(popup->Close());
    EXPECT_EQ(calls, 1);
}

TEST_F(ErrorPopupTest, ASecondMessageWaitsAndEachCloseRunsItsOwnCallbackInTurn) {
    std::vector<std::string> ran;
    popup->Open("first", [&] { ran.push_back("resend"); });
    popup->Open("second", [&] { ran.push_back("leave"); });
    EXPECT_EQ(Shown(), "first");
    // The count includes the message on screen: "first" shown and "second" waiting make 2.
    EXPECT_EQ(popup->queued(), 2u);
    // Confirm dismisses like Close: it runs the callback of "first" alone, then "second" takes its
    // place.
    popup->Confirm();
    EXPECT_EQ(ran, std::vector<std::string>{"resend"});
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(Shown(), "second");
    popup->Confirm();
    EXPECT_EQ(ran, (std::vector<std::string>{"resend", "leave"}));
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(ErrorPopupTest, ACallbackThatOpensItAgainLeavesItShown) {
    // A resend that fails at once shows the popup again from inside the dismissal.
    int resends = 0;
    // The first run raises the count to 1 and opens "again"; the second raises it to 2 and opens
    // nothing, which ends the chain.
    std::function<void()> resend = [&] {
        if (++resends < 2) popup->Open("again", resend);
    };
    popup->Open("failed", resend);
    // The callback opens "again" during this call. If the popup hid itself after running the
    // callback, the new message would be lost from view.
    popup->Close();
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(Shown(), "again");
    popup->Close();
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(resends, 2);
}

TEST_F(ErrorPopupTest, ItsOkButtonConfirmsAndLongTextsAreBrokenIntoLines) {
    int calls = 0;
    const std::string text = "Your data could not be saved because the server did not answer. Please try again.";
    popup->Open(text, [&] { ++calls; });
    // The popup keeps the text unbroken here, while the label gets the copy with line breaks.
    // Compare against this one when the wording matters.
    EXPECT_EQ(popup->shownText(), text);
    EXPECT_NE(Shown().find('\n'), std::string::npos);
    EXPECT_EQ(root->Find("Frame/OK/Text")->GetComponent<engine::Label>()->text(), "OK");
    w.Frame();  // Start connects the button
    // Emits the click signal directly, so no pointer position or hit test is involved.
    root->Find("Frame/OK")->GetComponent<engine::Button>()->on_click.Emit();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(popup->IsShown());
}

}  // namespace
