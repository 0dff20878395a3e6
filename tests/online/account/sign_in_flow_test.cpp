// The sign-in kinds against a real server: the e-mail account (sign-up through the e-mail check, the
// saved password, a wrong password), the games sign-in stand-in, and the nickname refused by the
// filter and by the server.
#include "tests/online/account/login_fixture.h"

namespace online::test {
namespace {

const std::string kPopup = "Login/LoginPopup/UserInfoPopup/";

TEST_F(LoginTest, AnEmailAccountSignsUpThroughTheEmailCheckAndSignsInAgainWithTheSavedPassword) {
    server.Start();
    const std::string password = "correct horse 9";
    // The account is known to the e-mail service while the game has no player for it yet, which is
    // what sends the first sign-in through the sign-up path.
    ASSERT_TRUE(server.CreateAccount("player@mail.test", password));
    {
        LoginWorld w(store, server.base(), server.caFile());
        ASSERT_NO_FATAL_FAILURE(w.StartToTouch());
        w.Touch();
        w.Press(kPopup + "SignIn/Email");
        ASSERT_TRUE(w.Shown(kPopup + "Account"));
        EXPECT_FALSE(w.Shown(kPopup + "SignIn"));
        // The spaces around the address and the one inside it are all dropped: the stored ZEB_ID
        // further down has none.
        w.Type(kPopup + "Account/Email", " player @mail.test ");
        w.Type(kPopup + "Account/Password", password);
        EXPECT_TRUE(w.At(kPopup + "Account/Password")->GetComponent<engine::TextInput>()->password);
        w.SetToggle(kPopup + "Account/SaveID", true);
        // The wish to save is stored as soon as the toggle is set, while the password waits until
        // the sign-in has worked.
        EXPECT_EQ(store.GetInt("SaveID", 0), 1);
        w.Press(kPopup + "Account/SignIn");
        EXPECT_EQ(w.Value(kPopup + "Account/Password"), "");  // the field forgets it at once
        // No player yet: LOGINFAIL, the e-mail check, then sign_up.php with the service's proof.
        ASSERT_TRUE(w.WaitForNickname()) << w.LastPopup();
        EXPECT_EQ(store.GetInt("LoginType", 0), static_cast<int>(Data::LOGIN_TYPE::ZEB));
        EXPECT_EQ(store.GetString("ZEB_ID", ""), "player@mail.test");
        EXPECT_EQ(store.GetString("ZEB_PW", ""), password);  // kept after it worked, as asked
        ASSERT_NO_FATAL_FAILURE(w.ChooseNickname("Mailer"));
    }
    {
        // The next start signs in on the touch with the saved account.
        WebManager::SetSessionKey(Data::LOGIN_TYPE::None, "", 0);
        LoginWorld again(store, server.base(), server.caFile());
        ASSERT_NO_FATAL_FAILURE(again.StartToTouch());
        again.Touch();
        ASSERT_TRUE(again.RunUntil([&] { return again.nextCalls > 0 || again.popup.shown; }));
        EXPECT_FALSE(again.popup.shown) << again.LastPopup();
        EXPECT_EQ(again.game->MyInfo.strNick, "Mailer");
        EXPECT_EQ(store.GetString("ZEB_PW", ""), password);  // still saved after the automatic sign-in
    }
    server.Stop();
    const std::string log = server.log();
    EXPECT_NE(log.find("work_type=SIGN_IN result=1"), std::string::npos) << log;
    // Two worlds have signed in with the password by now, and its text must not turn up in the
    // log.
    EXPECT_EQ(log.find("correct horse"), std::string::npos);
    EXPECT_EQ(log.find("password-in-url"), std::string::npos);
}

TEST_F(LoginTest, AWrongPasswordKeepsTheFormAndStoresNoPassword) {
    server.Start();
    ASSERT_TRUE(server.CreateAccount("player@mail.test", "right one"));
    LoginWorld w(store, server.base(), server.caFile());
    ASSERT_NO_FATAL_FAILURE(w.StartToTouch());
    w.Touch();
    w.Press(kPopup + "SignIn/Email");
    w.Type(kPopup + "Account/Email", "player@mail.test");
    w.Type(kPopup + "Account/Password", "wrong one");
    w.SetToggle(kPopup + "Account/SaveID", true);
    w.Press(kPopup + "Account/SignIn");
    ASSERT_TRUE(w.RunUntil([&] { return w.popup.shown; }));
    // The expected text is the message key itself, as this test puts no string for it in the
    // table.
    EXPECT_EQ(w.LastPopup(), "Error.HaveNotID");
    EXPECT_TRUE(w.Shown(kPopup + "Account"));
    // The made-up default tells a missing key from an empty password that was stored.
    EXPECT_EQ(store.GetString("ZEB_PW", "<none>"), "<none>");
    EXPECT_EQ(store.GetInt("LoginType", 0), 0);
    EXPECT_EQ(w.nextCalls, 0);
    // An e-mail of spaces only sends nothing.
    w.popup.Close();
    w.Type(kPopup + "Account/Email", "   ");
    w.Press(kPopup + "Account/SignIn");
    // Checked straight after the press, without running the loop: a request would already count as
    // active here.
    EXPECT_EQ(w.web->client().active(), 0u);
    // Back to the choice forgets the kind and the password.
    w.Press(kPopup + "Account/Back");
    EXPECT_TRUE(w.Shown(kPopup + "SignIn"));
    EXPECT_FALSE(w.Shown(kPopup + "Account"));
}

TEST_F(LoginTest, AnAccountServiceThatCannotBeReachedShowsTheErrorAndTheChoice) {
    server.Start();
    tables.db().mStringTable.Set("connection failed", "The server could not be reached.");
    LoginWorld w(store, server.base(), server.caFile());
    ASSERT_NO_FATAL_FAILURE(w.StartToTouch());
    // The account service is cut off after the start has gone through, and its address is the one
    // setting changed, so the failure comes from the e-mail sign-in and not from the version
    // check.
    WebSettings settings = w.web->settings();
    settings.accountServiceUrl = "https://127.0.0.1:1";
    w.web->SetSettings(settings);
    w.Touch();
    w.Press(kPopup + "SignIn/Email");
    w.Type(kPopup + "Account/Email", "player@mail.test");
    w.Type(kPopup + "Account/Password", "whatever");
    w.Press(kPopup + "Account/SignIn");
    ASSERT_TRUE(w.RunUntil([&] { return w.popup.shown; }));
    EXPECT_EQ(w.LastPopup(), "The server could not be reached.");
    // Unlike a wrong password, which keeps the account form, an unreachable service leads back to
    // the choice of sign-in kinds.
    EXPECT_TRUE(w.Shown(kPopup + "SignIn"));
    EXPECT_FALSE(w.web->IsWaitingPopup());
    EXPECT_FALSE(w.login->userInfoPopup()->isAutoLogin);
}

TEST_F(LoginTest, TheGamesSignInStandInSignsUpWithItsIdToken) {
    server.Start();
    engine::LocalSignInSettings profile;
    profile.userId = "g-1234";
    profile.email = "g@mail.test";
    profile.userName = "G";
    // The token is made for the same user id and e-mail as the profile, so both describe one
    // player.
    profile.idToken = TestServer::GoogleToken("g-1234", "g@mail.test");
    auto picture = std::make_shared<engine::ProfilePicture>();
    picture->width = picture->height = 2;
    // Four bytes for each pixel: 2 x 2 x 4 = 16.
    picture->rgba.assign(16, 200);
    profile.picture = picture;
    LoginWorld w(store, server.base(), server.caFile(), profile);
    ASSERT_NO_FATAL_FAILURE(w.StartToTouch());
    w.Touch();
    w.Press(kPopup + "SignIn/Google");
    ASSERT_TRUE(w.WaitForNickname()) << w.LastPopup();
    EXPECT_EQ(store.GetInt("LoginType", 0), static_cast<int>(Data::LOGIN_TYPE::Google));
    // The profile picture came after the sign-in and is the player's now.
    ASSERT_TRUE(w.RunUntil([&] { return w.game->MyPic != nullptr; }));
    // Compared by pointer: the game holds the same picture object, not a copy.
    EXPECT_EQ(w.game->MyPic, picture);
    ASSERT_NO_FATAL_FAILURE(w.ChooseNickname("Googler"));
    // Already signed in to the service: a second sign-in goes on at once.
    w.login->userInfoPopup()->GoogleLogin();
    ASSERT_TRUE(w.RunUntil([&] { return w.web->client().active() == 0 && !w.web->IsWaitingPopup(); }));
    EXPECT_FALSE(w.popup.shown) << w.LastPopup();
    EXPECT_EQ(w.game->MyInfo.strNick, "Googler");
}

TEST_F(LoginTest, AFailedGamesSignInSaysSoAndLeavesTheChoice) {
    server.Start();
    engine::LocalSignInSettings profile;
    profile.fail = true;
    LoginWorld w(store, server.base(), server.caFile(), profile);
    ASSERT_NO_FATAL_FAILURE(w.StartToTouch());
    w.Touch();
    w.Press(kPopup + "SignIn/Google");
    ASSERT_TRUE(w.RunUntil([&] { return w.popup.shown; }));
    EXPECT_EQ(w.LastPopup(), "Login Fail.");
    EXPECT_TRUE(w.Shown(kPopup + "SignIn"));
    // The failure also has to end the waiting state, or the choice would be shown while the client
    // still waits.
    EXPECT_FALSE(w.web->IsWaitingPopup());
}

TEST_F(LoginTest, ANicknameIsRefusedByTheFilterLocallyAndByTheServerWhenTaken) {
    server.Start();
    {
        LoginWorld first(store, server.base(), server.caFile());
        ASSERT_NO_FATAL_FAILURE(first.StartToTouch());
        first.Touch();
        first.Press(kPopup + "SignIn/Guest");
        ASSERT_TRUE(first.WaitForNickname());
        ASSERT_NO_FATAL_FAILURE(first.ChooseNickname("Taken"));
    }
    ::test::MemoryPreferences other;
    WebManager::SetSessionKey(Data::LOGIN_TYPE::None, "", 0);
    // Empty preferences make this a different guest, while the server still holds the player named
    // Taken from the world above.
    LoginWorld w(other, server.base(), server.caFile());
    ASSERT_NO_FATAL_FAILURE(w.StartToTouch());
    w.Touch();
    w.Press(kPopup + "SignIn/Guest");
    ASSERT_TRUE(w.WaitForNickname());
    const std::string input = kPopup + "NickName/Input";
    // The space and the exclamation mark go, which leaves seven characters.
    w.Type(input, "Bad Name!");
    EXPECT_EQ(w.Value(input), "BadName");  // dropped as typed
    // One and eleven characters fall outside the allowed length; slangword has nine and is
    // answered with the filter's key instead. The first entry is written as std::pair because the
    // loop takes the element type from it.
    for (const auto& [nick, key] : {std::pair{"a", "Error.NICKNAME_Count"}, {"abcdefghijk", "Error.NICKNAME_Count"},
                                    {"slangword", "Error.NICKNAME_SLANG"}}) {
        w.Type(input, nick);
        w.Press(kPopup + "NickName/Check");
        EXPECT_EQ(w.web->client().active(), 0u) << nick;  // refused here, nothing sent
        ASSERT_TRUE(w.popup.shown) << nick;
        EXPECT_EQ(w.LastPopup(), key) << nick;
        // Closed in each round; a popup left open would make the next check of popup.shown pass
        // without a new refusal.
        w.popup.Close();
    }
    w.Type(input, "Taken");
    w.Press(kPopup + "NickName/Check");
    // This name passes the local checks, so the popup depends on the server's answer and the loop
    // has to run first.
    ASSERT_TRUE(w.RunUntil([&] { return w.popup.shown; }));
    EXPECT_EQ(w.LastPopup(), "Error.NICKNAME_DUPLICATION");
    EXPECT_TRUE(w.Shown(kPopup + "NickName"));
    EXPECT_FALSE(w.Shown(kPopup + "SignIn"));
    EXPECT_FALSE(w.Enabled(kPopup + "NickName/Confirm"));
    w.popup.Close();
    // A refusal is not final: the same form takes another name and finishes the sign-in.
    ASSERT_NO_FATAL_FAILURE(w.ChooseNickname("Free1"));
}

}  // namespace
}  // namespace online::test
