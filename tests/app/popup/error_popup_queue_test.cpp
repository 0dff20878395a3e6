// The error popup's queue: messages in turn with their own callbacks, and the message that quits the
// game winning over the rest; then the same through the game state and the shipped popup.
#include "app/popup/error_popup_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/popup/error_popup.h"
#include "content/db_mgr.h"
#include "engine/render/label.h"
#include "online/game/game_mgr.h"
#include "tests/app/support/app_world.h"

namespace app::test {
namespace {

// Ops: "A" opens message A (its callback records "A"), "!Q" opens Q as the one that quits the game,
// "x" closes the message shown and runs its callback.
struct QueueCase {
    // Printed by SCOPED_TRACE, so a failing row can be told from the others.
    const char* name;
    std::vector<std::string> ops;
    std::vector<std::string> ran;
    std::string shown;  // after the ops; "" when nothing is
};

TEST(ErrorPopupQueue, MessagesTakeTurnsAndTheOneThatQuitsWins) {
    // Traced for the fifth row: A is on screen while B and C wait; "!Q" drops B and C and waits
    // itself; the first "x" runs A and brings up Q, the second runs Q and leaves nothing shown.
    const QueueCase cases[] = {
        {"two errors: both callbacks, in order", {"A", "B", "x", "x"}, {"A", "B"}, ""},
        {"the second waits while the first is shown", {"A", "B"}, {}, "A"},
        {"closing with nothing shown runs nothing", {"x", "A", "x", "x"}, {"A"}, ""},
        {"the quit comes after the message on screen", {"A", "!Q", "x"}, {"A"}, "Q"},
        {"the quit drops the messages waiting", {"A", "B", "C", "!Q", "x", "x"}, {"A", "Q"}, ""},
        {"nothing after a quit is kept", {"A", "!Q", "B", "!R", "x", "x", "x"}, {"A", "Q"}, ""},
        {"a quit on screen stays until closed", {"!Q", "A", "x"}, {"Q"}, ""},
        {"an emptied queue shows the next message", {"A", "x", "B"}, {"A"}, "B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorPopupQueue queue;
        std::vector<std::string> ran;
        for (const std::string& op : c.ops) {
            if (op == "x") {
                // Pop hands back the message it removed, or an empty result when nothing is shown,
                // and the caller runs the callback. Both have to be checked, because a message may
                // also carry no callback.
                if (auto closed = queue.Pop(); closed && closed->onClose) closed->onClose();
                continue;
            }
            // Only a leading "!" marks the quit, so "!Q" is pushed with the text "Q". A message
            // cannot be called "x", and an empty text would look the same as nothing shown in the
            // last check.
            const bool quits = op[0] == '!';
            const std::string text = quits ? op.substr(1) : op;
            // The text is captured by value because it ends with this loop step, while the
            // callback runs at a later "x". The list lives outside the loop and can be held by
            // reference.
            queue.Push({text, [&ran, text] { ran.push_back(text); }, quits});
        }
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(queue.Current() ? queue.Current()->text : "", c.shown);
    }
}

TEST(ErrorPopupQueue, PushTellsWhetherTheMessageIsShownWaitsOrIsDropped) {
    using P = ErrorPopupQueue::Pushed;
    ErrorPopupQueue queue;
    // Starts at a value the test never expects, so the 0 below proves that Push writes the count
    // even when it drops nothing.
    std::size_t dropped = 99;
    EXPECT_EQ(queue.Push({"A", nullptr, false}, &dropped), P::Shown);
    EXPECT_EQ(dropped, 0u);
    EXPECT_EQ(queue.Push({"B", nullptr, false}), P::Waiting);
    EXPECT_EQ(queue.Push({"C", nullptr, false}), P::Waiting);
    // B and C are dropped, which makes the count 2. A is already on screen, so it is kept and Q
    // waits behind it.
    EXPECT_EQ(queue.Push({"Q", nullptr, true}, &dropped), P::Waiting);
    EXPECT_EQ(dropped, 2u);
    EXPECT_EQ(queue.Push({"D", nullptr, false}), P::Dropped);
    // The size includes the message on screen: A and Q make 2, and D was never added.
    EXPECT_EQ(queue.size(), 2u);
    EXPECT_TRUE(queue.HasQuit());
}

// The game state with the shipped error popup as its view, quitting counted.
class ErrorPopupThroughTheGameStateTest : public ::testing::Test {
protected:
    // The strings go in before any message is opened, and the game state gets its popup and quit
    // hook while its object is still inactive, so both are in place when it is activated.
    void SetUp() override {
        content::DBMgr::Release();
        content::DBMgr::Ins().mStringTable.Set("Error.LOGINFAIL", "Sign-in failed.");
        content::DBMgr::Ins().mStringTable.Set("Error.CHECK_MAINTENANCE", "The server is under maintenance.");
        root = w.Instantiate("commonpopup", "ErrorPopup");
        ASSERT_NE(root, nullptr);
        popup = root->GetComponent<ErrorPopup>();
        engine::GameObject* holder = w.world.CreateObject("_GameMgr");
        holder->SetActive(false);
        game = holder->AddComponent<online::GameMgr>();
        game->errorPopUp = popup;
        game->quitHook = [this] { ++quits; };
        holder->SetActive(true);
        w.Frame();
    }
    void TearDown() override {
        // The quit hook holds this fixture, so the game object goes while the fixture is still
        // whole.
        w.world.DestroyAll();
        content::DBMgr::Release();
    }
    std::string Shown() const { return root->Find("Frame/Desc")->GetComponent<engine::Label>()->text(); }

    AppWorld w;
    engine::GameObject* root = nullptr;
    ErrorPopup* popup = nullptr;
    online::GameMgr* game = nullptr;
    int quits = 0;
};

TEST_F(ErrorPopupThroughTheGameStateTest, AResendThatFailsAgainQueuesBehindTheMessageShown) {
    std::vector<std::string> ran;
    int resends = 0;
    // A named std::function lets the callback pass itself to the popup again. It is captured by
    // reference, so it must outlive each close that may run it.
    std::function<void()> resend = [&] {
        ran.push_back("resend");
        if (++resends == 1) game->OpenErrorPopup("Request failed.", resend);  // fails once more
    };
    game->OpenErrorPopup("Request failed.", resend);
    game->OpenErrorPopup("Error.LOGINFAIL", [&] { ran.push_back("login"); });
    // Runs the first resend, which opens its message again. The login message is already waiting,
    // so the new one lines up behind it and is shown third.
    EXPECT_TRUE(game->CloseErrorPopup());
    EXPECT_EQ(Shown(), "Sign-in failed.");
    EXPECT_TRUE(game->CloseErrorPopup());
    EXPECT_EQ(Shown(), "Request failed.");
    EXPECT_TRUE(game->CloseErrorPopup());
    // The second resend opened nothing, so the queue is empty and there is nothing to close.
    EXPECT_FALSE(game->CloseErrorPopup());
    EXPECT_EQ(ran, (std::vector<std::string>{"resend", "login", "resend"}));
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(ErrorPopupThroughTheGameStateTest, TheMaintenanceMessageWinsAndItsDismissalQuits) {
    std::vector<std::string> ran;
    game->OpenErrorPopup("Request failed.", [&] { ran.push_back("resend"); });
    game->OpenErrorPopup("Error.LOGINFAIL", [&] { ran.push_back("login"); });
    // Drops the waiting login message, but not the one on screen.
    game->OpenQuitErrorPopup("Error.CHECK_MAINTENANCE");
    game->OpenErrorPopup("Error.LOGINFAIL", [&] { ran.push_back("late"); });
    EXPECT_EQ(Shown(), "Request failed.");  // the message being read stays
    EXPECT_TRUE(game->CloseErrorPopup());
    EXPECT_EQ(Shown(), "The server is under maintenance.");
    // Showing the quit message does not quit yet; its close does.
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(game->CloseErrorPopup());
    EXPECT_EQ(quits, 1);
    // Neither "login" nor "late" is here: the first was dropped by the quit message, the second
    // refused after it.
    EXPECT_EQ(ran, std::vector<std::string>{"resend"});
    EXPECT_FALSE(game->CloseErrorPopup());
}

}  // namespace
}  // namespace app::test
