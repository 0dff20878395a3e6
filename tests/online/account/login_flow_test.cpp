// The login scene against a real server: the version check (too old, maintenance, server down), the
// consent, the guest sign-up with its nickname, the five requests and the hand-over, and the
// automatic sign-in of the next start.
#include "tests/online/account/login_fixture.h"

namespace online::test {
namespace {

constexpr const char* kSignIn = "Login/LoginPopup/UserInfoPopup/SignIn";

// Both starts share the fixture's store, so the second world finds what the first one saved. The
// first sits in its own scope and is destroyed before the second is built.
TEST_F(LoginTest, AGuestSignsUpPicksANicknameAndIsSignedInAutomaticallyNextTime) {
    server.Start();
    std::string guestId;
    {
        LoginWorld w(store, server.base(), server.caFile());
        // A fatal ASSERT inside a helper returns from that helper only; without this wrapper the
        // test would run on with a screen that never came up.
        ASSERT_NO_FATAL_FAILURE(w.StartToTouch());
        EXPECT_EQ(w.contentAddress, server.base() + "content/0/");
        EXPECT_EQ(store.GetInt("Agreement1", 0), 1);
        EXPECT_EQ(w.login->mState, Login::STATE::LoadResource_End);
        EXPECT_TRUE(Login::TablesRead());
        w.Touch();
        EXPECT_FALSE(w.Shown("Login/LoginPopup/TouchToStart"));
        ASSERT_TRUE(w.Shown(kSignIn));
        w.Press(std::string(kSignIn) + "/Guest");
        ASSERT_TRUE(w.WaitForNickname()) << w.LastPopup();
        EXPECT_FALSE(w.Enabled("Login/LoginPopup/UserInfoPopup/NickName/Confirm"));
        guestId = store.GetString("GUEST_PW", "");
        EXPECT_GT(guestId.size(), 16u);
        EXPECT_EQ(store.GetInt("LoginType", 0), static_cast<int>(Data::LOGIN_TYPE::Guest));
        EXPECT_EQ(WebManager::GameID, guestId);
        ASSERT_NO_FATAL_FAILURE(w.ChooseNickname("Tester01"));
        EXPECT_EQ(w.nextCalls, 1);
        EXPECT_EQ(w.game->MyInfo.strNick, "Tester01");
        EXPECT_GE(w.game->MyInfo.GameID_Number, 1);
        EXPECT_EQ(w.login->mState, Login::STATE::End);
        // The five answers are all in: attendance counted today, and the next screen has its mark.
        EXPECT_NE(store.GetInt("DailyCheckDay", 0), 0);
        EXPECT_TRUE(w.Idle());
        EXPECT_EQ(w.nextCalls, 1);  // handed over once only
    }
    // The next start: the stored guest signs in on the touch, with no choice and no consent.
    WebManager::SetSessionKey(Data::LOGIN_TYPE::None, "", 0);
    LoginWorld again(store, server.base(), server.caFile());
    ASSERT_NO_FATAL_FAILURE(again.StartToTouch());
    EXPECT_FALSE(again.Shown("Login/AgreementPopup"));
    again.Touch();
    // Waiting for a popup as well as for the hand-over lets a refused sign-in end the wait at once
    // and print its text below.
    ASSERT_TRUE(again.RunUntil([&] { return again.nextCalls > 0 || again.popup.shown; }));
    EXPECT_FALSE(again.popup.shown) << again.LastPopup();
    EXPECT_FALSE(again.Shown(kSignIn));
    EXPECT_EQ(again.game->MyInfo.strNick, "Tester01");
    // The same id as before: the second start used the stored guest and did not sign up a new one.
    EXPECT_EQ(store.GetString("GUEST_PW", ""), guestId);
}

TEST_F(LoginTest, TheConsentNeedsBothRequiredMarksAndIsStoredOnConfirmOnly) {
    server.Start();
    LoginWorld w(store, server.base(), server.caFile());
    // StartToTouch leaves Agreement1 stored, so it goes past the consent. This test starts the
    // patch routine itself to stop while the popup is open.
    w.login->StartRoutine(w.login->StartPatch());
    ASSERT_TRUE(w.RunUntil([&] { return w.Shown("Login/AgreementPopup"); }));
    const std::string frame = "Login/AgreementPopup/Frame/";
    EXPECT_FALSE(w.Enabled(frame + "Confirm"));
    // The keyboard's way: each toggle's button flips it.
    w.Press(frame + "Toggle1");
    w.Press(frame + "Toggle3");
    // Marks 1 and 3 are on now and Confirm stays disabled; pressing Toggle2 further down is what
    // enables it.
    EXPECT_FALSE(w.Enabled(frame + "Confirm"));
    // The default of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(store.GetInt("Agreement1", -1), -1);  // nothing stored by a toggle
    w.Press(frame + "Look2");
    ASSERT_EQ(w.opened.size(), 1u);
    EXPECT_EQ(w.opened[0], w.game->CurrentCountry == GameMgr::COUNTRY::Kor ? "https://policy.example.test/policy2kr"
                                                                            : "https://policy.example.test/policy2en");
    w.Press(frame + "Toggle2");
    ASSERT_TRUE(w.Enabled(frame + "Confirm"));
    w.Press(frame + "Confirm");
    EXPECT_FALSE(w.Shown("Login/AgreementPopup"));
    EXPECT_EQ(store.GetInt("Agreement1", 0), 1);
    EXPECT_EQ(store.GetInt("Agreement2", 0), 1);
    EXPECT_EQ(store.GetInt("Agreement3", 0), 1);
    ASSERT_TRUE(w.RunUntil([&] { return w.Shown("Login/LoginPopup/TouchToStart"); }));
}

TEST_F(LoginTest, AClientTooOldOpensTheStoreAndQuits) {
    server.SetConfig(server::config_keys::kVersion, "108");
    server.Start();
    LoginWorld w(store, server.base(), server.caFile());
    w.setup->appVersion = "1.2";
    w.login->StartRoutine(w.login->StartPatch());
    ASSERT_TRUE(w.RunUntil([&] { return w.popup.shown; }));
    EXPECT_EQ(w.LastPopup(), "Error.DIFFERENT_VERSION");
    // The routine stops at the version popup: the consent, which an empty store would call for, is
    // not shown.
    EXPECT_FALSE(w.Shown("Login/AgreementPopup"));
    w.popup.Close();
    ASSERT_EQ(w.opened.size(), 1u);
    EXPECT_EQ(w.opened[0], "https://store.example.test/rhythm");
    EXPECT_EQ(w.quits, 1);
}

TEST_F(LoginTest, TheMaintenanceWindowIsShownInThePlayersZoneAndItsDismissalQuits) {
    server.SetConfig(server::config_keys::kMaintenance, "on");
    server.SetConfig(server::config_keys::kMaintenanceStart, "23:30");
    server.SetConfig(server::config_keys::kMaintenanceEnd, "2:00");
    server.Start();
    tables.db().mStringTable.Set("Checking", "Closed {0}:{1:00} - {2}:{3:00}");
    LoginWorld w(store, server.base(), server.caFile());
    // The player's zone is 5:30 ahead of UTC and the popup shows each time 3:30 earlier, so the
    // configured times count as UTC+9. 23:30 becomes 20:00, and 2:00 goes back across midnight to
    // 22:30.
    w.setup->timeZone = engine::TimeZone::Fixed(std::chrono::hours(5) + std::chrono::minutes(30));
    w.login->StartRoutine(w.login->StartPatch());
    ASSERT_TRUE(w.RunUntil([&] { return w.popup.shown; }));
    EXPECT_EQ(w.LastPopup(), "Closed 20:00 - 22:30");
    EXPECT_TRUE(w.Idle());
    EXPECT_FALSE(w.Shown("Login/AgreementPopup"));
    w.popup.Close();
    EXPECT_EQ(w.quits, 1);
}

TEST_F(LoginTest, AServerDownAtTheVersionCheckShowsTheErrorAndResendsOnDismissal) {
    server.Start();
    tables.db().mStringTable.Set("connection failed", "The server could not be reached.");
    // The server is running, but this world is pointed at another port on the loopback address,
    // where the connection is expected to fail.
    LoginWorld w(store, "https://127.0.0.1:1/", server.caFile());
    w.login->StartRoutine(w.login->StartPatch());
    ASSERT_TRUE(w.RunUntil([&] { return w.popup.shown; }));
    EXPECT_EQ(w.LastPopup(), "The server could not be reached.");
    // The server comes back; the dismissal sends the version check again.
    WebSettings settings = w.web->settings();
    settings.gameServerUrl = server.base();
    // The new address has to be in place before the popup closes, since closing it sends the
    // request again and would otherwise hit the dead port a second time.
    w.web->SetSettings(settings);
    w.popup.Close();
    ASSERT_TRUE(w.RunUntil([&] { return w.Shown("Login/AgreementPopup"); }));
    EXPECT_EQ(w.quits, 0);
}

TEST_F(LoginTest, TablesThatCannotBeReadAreFetchedAgainOnceThenTheGameStops) {
    server.Start();
    // A stored consent keeps the agreement popup from coming up, so the popups waited for here are
    // the ones about the tables.
    store.SetInt("Agreement1", 1);
    LoginWorld w(store, server.base(), server.caFile());
    int repatches = 0, patches = 0, reads = 0;
    w.setup->rePatch = [&] { ++repatches; };
    // The patch does nothing and hands back an empty routine, so there is nothing to wait for; it
    // is counted to show how often the flow asks for one.
    w.setup->runPatch = [&]() -> engine::Routine {
        ++patches;
        return {};
    };
    // Damaged twice: the second patch brings no better tables.
    w.setup->readTables = [&](std::string& error) {
        ++reads;
        error = "db_db: not a bundle";
        return false;
    };
    w.login->StartRoutine(w.login->StartPatch());
    ASSERT_TRUE(w.RunUntil([&] { return w.popup.shown; }));
    EXPECT_NE(w.LastPopup().find("db_db: not a bundle"), std::string::npos);
    EXPECT_FALSE(w.Shown("Login/LoginPopup/TouchToStart"));
    EXPECT_FALSE(Login::TablesRead());
    // Dismissed: the content is forgotten and patched again at once.
    w.popup.Close();
    EXPECT_EQ(repatches, 1);
    // The second round ran without a new start: patch 1 and read 1 led to the first popup, its
    // dismissal called rePatch, then patch 2 and read 2 led to this one.
    ASSERT_TRUE(w.RunUntil([&] { return w.popup.shown; }));
    EXPECT_EQ(patches, 2);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(w.quits, 0);
    // Still damaged: patched at the next start, and the game stops now.
    w.popup.Close();
    EXPECT_EQ(repatches, 2);
    EXPECT_EQ(w.quits, 1);
}

}  // namespace
}  // namespace online::test

namespace online::test {
namespace {

TEST_F(LoginTest, LogoutForgetsTheSignInAndComesBackToTheTitle) {
    server.Start();
    LoginWorld w(store, server.base(), server.caFile());
    ASSERT_NO_FATAL_FAILURE(w.StartToTouch());
    w.Touch();
    w.Press("Login/LoginPopup/UserInfoPopup/SignIn/Guest");
    ASSERT_TRUE(w.WaitForNickname());
    ASSERT_NO_FATAL_FAILURE(w.ChooseNickname("Leaver"));
    const std::string guestId = store.GetString("GUEST_PW", "");

    // The song screen with its options and the sign-out question; the login scene is gone.
    engine::SceneManager& scenes = w.world.scene_manager();
    // ReturnToLogin brings the login scene back through this scene manager, so the scene has to be
    // registered first.
    RegisterLoginScene(scenes, w.setup);
    int step = 0;
    w.setup->setCurrentStep = [&](int s) { step = s; };
    scenes.Register("SelectMusic", [](engine::World&, engine::Scene&) -> engine::Status { return {}; });
    // Destroying the login object also clears the static Login::Ins(), checked below; the instance
    // found after the logout is therefore a new one.
    w.world.Destroy(&w.login->gameObject());
    auto load = scenes.LoadAsync("SelectMusic", engine::LoadSceneMode::kAdditive);
    ASSERT_TRUE(w.RunUntil([&] { return load->IsDone(); }));
    ASSERT_EQ(Login::Ins(), nullptr);
    auto made = w.library.Find("LogoutPopup")->Instantiate(w.world, nullptr);
    ASSERT_TRUE(made);
    auto* logout = made.value()->GetComponent<LogoutPopup>();
    logout->signIn = w.google.get();
    // The login object is gone by now, so the return runs as a routine on the web manager, which
    // is still there to carry it on.
    logout->backToLogin = [&] { w.web->StartRoutine(ReturnToLogin(scenes)); };
    logout->Open();
    made.value()->Find("Frame/Logout")->GetComponent<engine::Button>()->Click();

    // A default of -1 shows that the logout wrote 0 and did not merely remove the key.
    EXPECT_EQ(store.GetInt("LoginType", -1), 0);
    EXPECT_EQ(store.GetString("GUEST_PW", ""), guestId);  // the guest account can be found again
    EXPECT_EQ(WebManager::sessionKey, 0);
    EXPECT_EQ(w.game->MyInfo.GameID_Number, -1);
    ASSERT_TRUE(w.RunUntil([&] { return step == 2; }));
    ASSERT_NE(Login::Ins(), nullptr);
    // w.login still points at the destroyed object and must be replaced before it is used again.
    w.login = Login::Ins();
    ASSERT_TRUE(w.RunUntil([&] { return w.Shown("Login/LoginPopup/TouchToStart"); }));
    EXPECT_FALSE(w.Shown("Login/AgreementPopup"));
    w.Touch();
    EXPECT_TRUE(w.Shown("Login/LoginPopup/UserInfoPopup/SignIn"));  // no stored kind: the choice
}

}  // namespace
}  // namespace online::test
