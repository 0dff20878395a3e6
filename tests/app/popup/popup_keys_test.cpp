// The shipped popups and screens by keyboard: each one's default button takes Enter, the arrows move
// the focus, the back key cancels the top popup, and the quit question comes up when nothing takes it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/frame/scene_mgr.h"
#include "app/popup/error_popup.h"
#include "app/popup/ui_exit_popup.h"
#include "content/db_mgr.h"
#include "engine/input/input_event.h"
#include "engine/input/input_state.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_group.h"
#include "stage/display/ui_stage_break.h"
#include "stage/manager/ui_popup_event.h"
#include "tests/app/support/app_world.h"

namespace app::test {
namespace {

// A screen under the popups that counts the Enters its focus group lets it read, as the song list does.
class CountingScreen : public engine::Component {
public:
    int enters = 0;
    void Update() override {
        auto* group = GetComponent<engine::UiFocusGroup>();
        if (group && group->HasKeys() && input().KeyPressed(engine::kKeyReturn)) ++enters;
    }
};

class PopupKeysTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneMgr::ResetRun();
        content::DBMgr::Release();
        ui = w.world.CreateObject("UIRoot");
        ui->AddComponent<engine::UiEventSystem>();
    }
    void TearDown() override {
        w.world.DestroyAll();
        content::DBMgr::Release();
        UIExitPopup::quitGame = nullptr;
    }

    // One frame with the key pressed, one with it let go.
    void Press(int key) {
        Send(engine::InputEventType::kKeyDown, key);
        Send(engine::InputEventType::kKeyUp, key);
    }
    void Send(engine::InputEventType type, int key) {
        engine::InputEvent e;
        e.type = type;
        e.key = key;
        e.time = w.clocks.time + 0.001;
        w.stepped.QueueInput(e);
        w.Frame();
    }
    static std::string FocusedName(engine::GameObject* popup) {
        auto* group = popup->GetComponent<engine::UiFocusGroup>();
        engine::Button* b = group ? group->focused() : nullptr;
        return b && b->focused() ? b->gameObject().name() : std::string("(none)");
    }
    CountingScreen* MakeScreen() {
        engine::GameObject* o = w.world.CreateObject("Screen");
        o->AddComponent<engine::UiFocusGroup>()->modal = false;
        return o->AddComponent<CountingScreen>();
    }

    AppWorld w;
    engine::GameObject* ui = nullptr;
};

TEST_F(PopupKeysTest, TheErrorPopupsOkTakesEnterKeypadEnterAndTheBackKeyAndTheScreenUnderItNone) {
    engine::GameObject* root = w.Instantiate("commonpopup", "ErrorPopup", ui);
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<ErrorPopup>();
    CountingScreen* screen = MakeScreen();
    for (int key : {engine::kKeyReturn, engine::kKeyKeypadEnter, engine::kKeyEscape}) {
        SCOPED_TRACE(key);
        int closed = 0;
        popup->Open("Request failed.", [&] { ++closed; });
        w.Frame();
        EXPECT_EQ(FocusedName(root), "OK");
        Press(engine::kKeyDown);  // a single button: the focus stays
        EXPECT_EQ(FocusedName(root), "OK");
        Press(key);
        EXPECT_FALSE(popup->IsShown());
        EXPECT_EQ(closed, 1);
    }
    EXPECT_EQ(screen->enters, 0);
    Press(engine::kKeyReturn);
    EXPECT_EQ(screen->enters, 1);
}

TEST_F(PopupKeysTest, TheBusyIndicatorTakesTheKeysFromTheScreenUnderIt) {
    engine::GameObject* waiting = w.Instantiate("commonpopup", "WaitingPopup", ui);
    ASSERT_NE(waiting, nullptr);
    CountingScreen* screen = MakeScreen();
    waiting->SetActive(true);
    Press(engine::kKeyReturn);
    EXPECT_EQ(screen->enters, 0);
    waiting->SetActive(false);
    Press(engine::kKeyReturn);
    EXPECT_EQ(screen->enters, 1);
}

TEST_F(PopupKeysTest, TheBackKeyNobodyTakesAsksToQuitAndTheQuitPopupAnswersItsOwnKeys) {
    // The loading screen's manager holds the quit popup, as the program sets it up.
    engine::GameObject* loading = w.Instantiate("loading", "LoadingScreen", ui);
    engine::GameObject* exitRoot = w.Instantiate("commonpopup", "ExitPopup", ui);
    ASSERT_TRUE(loading && exitRoot);
    auto* mgr = loading->GetComponent<SceneMgr>();
    mgr->exitPopup = exitRoot;
    exitRoot->SetActive(false);
    auto* exit = exitRoot->GetComponent<UIExitPopup>();
    int quits = 0, cancels = 0;
    UIExitPopup::quitGame = [&] { ++quits; };
    exit->Open([&] { ++cancels; });
    exitRoot->SetActive(false);
    CountingScreen* screen = MakeScreen();  // a screen without a back action of its own
    w.Frame();

    Press(engine::kKeyEscape);
    ASSERT_TRUE(exit->IsShown());
    EXPECT_EQ(FocusedName(exitRoot), "Confirm");
    Press(engine::kKeyLeft);
    EXPECT_EQ(FocusedName(exitRoot), "Cancel");
    Press(engine::kKeyReturn);  // Cancel
    EXPECT_FALSE(exit->IsShown());
    EXPECT_EQ(cancels, 1);

    Press(engine::kKeyEscape);
    ASSERT_TRUE(exit->IsShown());
    EXPECT_EQ(FocusedName(exitRoot), "Confirm");  // shown again, from its default
    Press(engine::kKeyEscape);  // the back key cancels it, once: it does not open again
    EXPECT_FALSE(exit->IsShown());
    EXPECT_EQ(cancels, 2);

    Press(engine::kKeyEscape);
    Press(engine::kKeyReturn);
    EXPECT_EQ(quits, 1);
    EXPECT_EQ(screen->enters, 0);
}

TEST_F(PopupKeysTest, ThePausePopupResumesOnEnterAndTheBackKeyAndGivesUpFromItsSecondButton) {
    engine::GameObject* root = w.Instantiate("pausepopup", "PausePopup", ui);
    ASSERT_NE(root, nullptr);
    auto* events = root->GetComponent<Common::UIPopupEvent>();
    int resumes = 0, giveUps = 0;
    events->onCancel = [&] { ++resumes; };
    events->onConfirm = [&] { ++giveUps; };
    w.Frame();
    EXPECT_EQ(FocusedName(root), "Resume");
    Press(engine::kKeyReturn);
    Press(engine::kKeyEscape);
    EXPECT_EQ(resumes, 2);
    Press(engine::kKeyDown);
    EXPECT_EQ(FocusedName(root), "GiveUp");
    Press(engine::kKeyKeypadEnter);
    EXPECT_EQ(giveUps, 1);
    EXPECT_EQ(resumes, 2);
}

TEST_F(PopupKeysTest, TheStageBreaksSkipTakesEnterOnceItIsShown) {
    engine::GameObject* root = w.Instantiate("stagebreak", "StageBreak");
    ASSERT_NE(root, nullptr);
    auto* stageBreak = root->GetComponent<stage::UIStageBreak>();
    w.Frame();
    ASSERT_NE(stageBreak->btn, nullptr);
    int skips = 0;
    stageBreak->btn->on_click.Connect([&] { ++skips; });
    Press(engine::kKeyReturn);  // the button is not up yet
    EXPECT_EQ(skips, 0);
    EXPECT_EQ(FocusedName(root), "(none)");
    w.Advance(stage::UIStageBreak::kButtonDelay);
    EXPECT_EQ(FocusedName(root), "Next");
    Press(engine::kKeyReturn);
    EXPECT_EQ(skips, 1);
}

}  // namespace
}  // namespace app::test
