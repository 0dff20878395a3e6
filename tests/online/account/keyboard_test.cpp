// The login screens with the keyboard alone: arrows and Tab move, Enter presses (a toggle flips, an
// input takes the keyboard and Enter in it goes on), Escape goes back.
#include "engine/input/input_state.h"
#include "online/account/focus_keys.h"
#include "tests/online/account/login_fixture.h"

namespace online::test {
namespace {

struct Keys {
    LoginWorld& w;
    void Press(int key) {
        engine::InputEvent e;
        e.type = engine::InputEventType::kKeyDown;
        e.time = w.stepped.now();
        e.key = key;
        w.stepped.QueueInput(e);
        w.stepped.Frame();
        e.type = engine::InputEventType::kKeyUp;
        e.time = w.stepped.now();
        w.stepped.QueueInput(e);
        w.stepped.Frame();
    }
    void Text(const std::string& text) {
        engine::InputEvent e;
        e.type = engine::InputEventType::kText;
        e.time = w.stepped.now();
        e.text = text;
        w.stepped.QueueInput(e);
        w.stepped.Frame();
    }
    std::string Focused() {
        auto* ui = w.world.FindObjectOfType<engine::UiEventSystem>();
        engine::Button* b = ui ? ui->navigation().FocusedButton() : nullptr;
        return b ? b->gameObject().name() : "<none>";
    }
};

TEST_F(LoginTest, TheConsentAndTheAccountFormWorkWithTheKeyboard) {
    server.Start();
    LoginWorld w(store, server.base(), server.caFile());
    Keys keys{w};
    w.login->StartRoutine(w.login->StartPatch());
    ASSERT_TRUE(w.RunUntil([&] { return w.Shown("Login/AgreementPopup"); }));
    w.stepped.Frame();
    EXPECT_EQ(keys.Focused(), "Toggle1");
    keys.Press(engine::kKeyReturn);
    EXPECT_TRUE(w.login->agreementPopup()->marks()[0]);
    keys.Press(engine::kKeyDown);
    keys.Press(kKeyTab);
    EXPECT_EQ(keys.Focused(), "Toggle2");
    keys.Press(engine::kKeyReturn);
    keys.Press(engine::kKeyUp);
    keys.Press(engine::kKeyUp);
    keys.Press(engine::kKeyUp);  // round from the first to Confirm, now that it can be pressed
    EXPECT_EQ(keys.Focused(), "Confirm");
    keys.Press(engine::kKeyReturn);
    EXPECT_EQ(store.GetInt("Agreement2", 0), 1);
    ASSERT_TRUE(w.RunUntil([&] { return w.Shown("Login/LoginPopup/TouchToStart"); }));
    w.stepped.Frame();
    EXPECT_EQ(keys.Focused(), "TouchToStart");
    keys.Press(engine::kKeyReturn);
    ASSERT_TRUE(w.Shown("Login/LoginPopup/UserInfoPopup/SignIn"));
    EXPECT_EQ(keys.Focused(), "Google");
    keys.Press(engine::kKeyDown);
    keys.Press(engine::kKeyReturn);  // the e-mail account
    ASSERT_TRUE(w.Shown("Login/LoginPopup/UserInfoPopup/Account"));
    EXPECT_EQ(keys.Focused(), "Email");
    keys.Press(engine::kKeyReturn);  // the input takes the keyboard
    keys.Text("who@mail.test");
    keys.Press(engine::kKeyReturn);  // and gives it back, the focus going on
    EXPECT_EQ(w.Value("Login/LoginPopup/UserInfoPopup/Account/Email"), "who@mail.test");
    EXPECT_EQ(keys.Focused(), "Password");
    keys.Press(engine::kKeyEscape);  // back to the choice
    EXPECT_TRUE(w.Shown("Login/LoginPopup/UserInfoPopup/SignIn"));
    EXPECT_FALSE(w.Shown("Login/LoginPopup/UserInfoPopup/Account"));
}

}  // namespace
}  // namespace online::test
