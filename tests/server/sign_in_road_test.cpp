// The whole sign-in road of the game, over HTTPS, for each account kind: version check, sign-in or
// sign-up after the login failure, the nickname step, and a later sign-in to the same account.
#include <gtest/gtest.h>

#include "test_server.h"

namespace {

using Data::ERRORCODE;
using Data::PROTOCOLDATA;
using test::GameClient;

void CheckVersionAnswers(GameClient& game, int port) {
    const auto reply = game.Send("version_check.php", PROTOCOLDATA::CHECKVERSION, std::string());
    ASSERT_EQ(reply.packet.eDType, PROTOCOLDATA::CHECKVERSION);
    const auto version = reply.As<Data::CheckVersion>();
    EXPECT_GT(version.version, 0);
    EXPECT_EQ(version.CDN, "https://127.0.0.1:" + std::to_string(port) + "/content/");
}

void ChooseNickname(GameClient& game, const std::string& nick) {
    const auto check = game.Send("check_nickname.php", PROTOCOLDATA::CHECK_NICKNAME, Data::NickName{game.number, nick});
    ASSERT_EQ(check.packet.eDType, PROTOCOLDATA::CHECK_NICKNAME) << static_cast<int>(check.code());
    EXPECT_EQ(check.packet.strJson, "{}");
    const auto set = game.Send("sign_up_nickname.php", PROTOCOLDATA::SET_NICKNAME, Data::NickName{game.number, nick});
    ASSERT_EQ(set.packet.eDType, PROTOCOLDATA::SET_NICKNAME) << static_cast<int>(set.code());
    const auto answer = set.As<Data::PlayerNickName>();
    EXPECT_EQ(answer.strNick, nick);
    EXPECT_EQ(answer.NickUID, std::to_string(game.number));
}

TEST(SignInRoad, GuestSignsUpChoosesANicknameAndReturnsWithItsGuestId) {
    test::TestServer server;
    GameClient game(server);
    CheckVersionAnswers(game, server.port());

    // No guest id on the device yet: sign-up.
    const auto created = test::SignUpGuest(game, "device-7");
    ASSERT_GT(created.GameID_Number, 0);
    EXPECT_EQ(created.LType, 4);
    EXPECT_EQ(created.NickName, "");
    EXPECT_EQ(created.GameID.size(), 32u);
    EXPECT_NE(created.SessionKey, 0);
    EXPECT_EQ(created.PP, server.ctx().settings.start_pp);
    EXPECT_EQ(created.ServerTime.size(), 19u);
    ChooseNickname(game, "Guest7");

    // Next start: login with the stored guest id; the nickname is there and the key is new.
    GameClient again(server);
    const auto back = again.Adopt(again.Send("login_guest.php", PROTOCOLDATA::LOGIN,
                                             Data::LogInData{created.GameID, "device-7", "device-7", false, ""}));
    EXPECT_EQ(back.GameID_Number, created.GameID_Number);
    EXPECT_EQ(back.NickName, "Guest7");
    EXPECT_NE(back.SessionKey, created.SessionKey);

    // A second sign-up from the same device is a new account, never the old one's secret.
    GameClient other(server);
    const auto second = test::SignUpGuest(other, "device-7");
    EXPECT_NE(second.GameID_Number, created.GameID_Number);
    EXPECT_NE(second.GameID, created.GameID);
}

TEST(SignInRoad, EmailAccountSignsInThroughTheAccountServiceAndSignsUpAfterLoginFail) {
    test::TestServer server;
    GameClient game(server);
    CheckVersionAnswers(game, server.port());
    ASSERT_EQ(game.AccountSignUp("Player@Mail.test", "correct horse", 104), 1);

    // The game removes spaces from what was typed; the service compares lower case.
    const auto signIn = game.AccountSignIn("player@mail.test", "correct horse");
    ASSERT_EQ(signIn.main_data.result_status, 1);
    ASSERT_FALSE(signIn.sub_data.empty());

    Data::LogInData login{"player@mail.test", "device-z", "player@mail.test", true, signIn.sub_data};
    EXPECT_EQ(game.Send("login.php", PROTOCOLDATA::LOGIN, login).code(), ERRORCODE::LOGINFAIL);

    // After LOGINFAIL the game checks the e-mail, then signs up; the server takes number and country
    // from the account service, not from the body.
    const auto check = game.EmailCheck("player@mail.test");
    EXPECT_EQ(check.main_data.result_status, 1);
    EXPECT_EQ(check.main_data.no, 0) << "the member number is not handed out";
    const auto created = game.Adopt(game.Send("sign_up.php", PROTOCOLDATA::SIGNUP,
                                              Data::SignUpData{"player@mail.test", "999", 3, "device-z", signIn.sub_data}));
    ASSERT_GT(created.GameID_Number, 0);
    EXPECT_EQ(created.LType, 1);
    const auto stored = server.store().FindPlayerById(created.GameID_Number);
    ASSERT_TRUE(stored.value());
    EXPECT_EQ(stored.value()->country, 0) << "account-service country 104 is Kor";
    EXPECT_EQ(stored.value()->zebMemberNo, 1);
    ChooseNickname(game, "Mailer");

    // Signing in again reaches the same account with its nickname.
    GameClient later(server);
    const auto proof = later.AccountSignIn("player@mail.test", "correct horse").sub_data;
    const auto back = later.Adopt(later.Send("login.php", PROTOCOLDATA::LOGIN,
                                             Data::LogInData{"player@mail.test", "device-z", "player@mail.test", false, proof}));
    EXPECT_EQ(back.GameID_Number, created.GameID_Number);
    EXPECT_EQ(back.NickName, "Mailer");
}

TEST(SignInRoad, GoogleAccountSignsUpAfterLoginFailAndSignsInWithItsIdToken) {
    test::TestServer server;
    GameClient game(server);
    CheckVersionAnswers(game, server.port());
    const std::string token = server.GoogleToken("g-123", "g@mail.test");

    EXPECT_EQ(game.Send("login_google.php", PROTOCOLDATA::LOGIN, Data::LogInData{"g-123", "device-g", "g@mail.test", false, token})
                  .code(),
              ERRORCODE::LOGINFAIL_GOOGLE);
    const auto created = game.Adopt(game.Send("sign_up_google.php", PROTOCOLDATA::SIGNUP,
                                              Data::SignUpData{"g@mail.test", "g-123", 2, "device-g", token}));
    ASSERT_GT(created.GameID_Number, 0);
    EXPECT_EQ(created.LType, 2);
    ChooseNickname(game, "Gplayer");

    GameClient later(server);
    const auto back = later.Adopt(later.Send("login_google.php", PROTOCOLDATA::LOGIN,
                                             Data::LogInData{"g-123", "device-g", "g@mail.test", false,
                                                             server.GoogleToken("g-123", "g@mail.test")}));
    EXPECT_EQ(back.GameID_Number, created.GameID_Number);
    EXPECT_EQ(back.NickName, "Gplayer");
}

}  // namespace
