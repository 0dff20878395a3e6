// The account service: passwords only in a POSTed form, one answer for every failure, and a log
// that never holds a password, a token or a body.
#include <gtest/gtest.h>

#include "test_server.h"

namespace {

using Data::PROTOCOLDATA;
using test::GameClient;

// Sends sign-ups and sign-ins to the account endpoint of a test server and checks what the answers
// and the log give away. GameClient sends the game's own requests, while a bare HTTP client sends
// hand-built URLs to this path. Each test starts its own server, so accounts, failure counts and
// log lines do not carry over. The tests reach into the server for its store, clock and log where
// an answer alone would not prove the rule.
constexpr const char* kPath = "/zeb.module.Series9/zeb.Series9.basic.php";

TEST(AccountService, APasswordInTheUrlIsRefusedAndNeverChecked) {
    test::TestServer server;
    GameClient game(server);
    // The account exists and the URLs below carry its right password, so a refusal cannot come
    // from wrong credentials.
    ASSERT_EQ(game.AccountSignUp("u@mail.test", "url-secret-9", 2), 1);
    auto http = server.Client();
    // The second query writes the underscore as %5F: the refusal has to go by the decoded
    // parameter name, not by the raw text of the URL.
    for (const char* query : {"?work_type=SIGN_IN&mb_email=u%40mail.test&mb_password=url-secret-9",
                              "?work_type=SIGN_IN&mb_email=u%40mail.test&mb%5Fpassword=url-secret-9"}) {
        const auto get = http->Get((std::string(kPath) + query).c_str());
        ASSERT_TRUE(get);
        EXPECT_GE(get->status, 400) << query;
        // The refusal still has a body that reads as the usual record, with result_status 0.
        EXPECT_EQ(engine::ReadRecord<Data::PacketHttps>(get->body)->main_data.result_status, 0) << query;
        // Even a POST is refused when its URL carries the password.
        const auto post = http->Post((std::string(kPath) + query).c_str(), httplib::Params{{"x", "y"}});
        EXPECT_GE(post->status, 400) << query;
    }
    // A GET sign-in without the password in it is still not a sign-in.
    EXPECT_GE(http->Get((std::string(kPath) + "?work_type=SIGN_IN&mb_email=u%40mail.test").c_str())->status, 400);
    // The same credentials work through the game's own sign-in, so the refusals above were about
    // where the password stood.
    EXPECT_EQ(game.AccountSignIn("u@mail.test", "url-secret-9").main_data.result_status, 1);
}

TEST(AccountService, UnknownEmailWrongPasswordAndDisabledAccountLookAlike) {
    test::TestServer server;
    GameClient game(server);
    ASSERT_EQ(game.AccountSignUp("known@mail.test", "right-password", 2), 1);
    // The second sign-up must not replace the password either: "right-password" still signs in
    // further down.
    EXPECT_EQ(game.AccountSignUp("known@mail.test", "other-password", 2), 0) << "an e-mail has one account";
    EXPECT_EQ(game.AccountSignUp("short@mail.test", "short", 2), 0) << "passwords of 8 bytes or more";

    const auto wrong = game.AccountSignIn("known@mail.test", "wrong-password");
    const auto unknown = game.AccountSignIn("unknown@mail.test", "right-password");
    // Whole records are compared as text, so a difference in any written field would tell an
    // unknown e-mail from a wrong password.
    EXPECT_EQ(engine::WriteRecord(wrong), engine::WriteRecord(unknown));
    EXPECT_EQ(wrong.main_data.result_status, 0);
    EXPECT_EQ(wrong.sub_data, "");

    EXPECT_EQ(game.AccountSignIn(" Known@Mail.test ", "right-password").main_data.result_status, 1);
    ASSERT_TRUE(server.store().SetAccountDisabled("known@mail.test", true).ok());
    // Even the right password gets the answer of an unknown e-mail once the account is disabled.
    EXPECT_EQ(engine::WriteRecord(game.AccountSignIn("known@mail.test", "right-password")), engine::WriteRecord(unknown));
    EXPECT_EQ(game.EmailCheck("known@mail.test").main_data.result_status, 0);

    // Stored hashes are Argon2id, never the password.
    const auto account = server.store().FindAccount("known@mail.test");
    ASSERT_TRUE(account.value());
    // rfind with position 0 can match at the start alone, which makes this a prefix check.
    EXPECT_EQ(account.value()->passwordHash.rfind("$argon2id$", 0), 0u);
}

TEST(AccountService, RepeatedFailuresForAnEmailAreRefusedUnchecked) {
    auto settings = test::TestSettings();
    settings.auth_failure_limit = 6;  // three per e-mail
    test::TestServer server(settings);
    GameClient game(server);
    ASSERT_EQ(game.AccountSignUp("target@mail.test", "right-password", 2), 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(game.AccountSignIn("target@mail.test", "guess").main_data.result_status, 0);
    // The right password would give 1 if it were checked, so the 0 shows that the three failures
    // before it closed the e-mail.
    EXPECT_EQ(game.AccountSignIn("target@mail.test", "right-password").main_data.result_status, 0);
    // One second past the window, by the server's clock, so the test does not wait for real.
    server.clock().Advance(settings.auth_failure_window_seconds + 1);
    EXPECT_EQ(game.AccountSignIn("target@mail.test", "right-password").main_data.result_status, 1);
}

TEST(RequestLog, HoldsOneLinePerRequestAndNoPasswordTokenOrBody) {
    test::TestServer server;
    GameClient game(server);
    const std::string password = "log-password-42";
    ASSERT_EQ(game.AccountSignUp("logged@mail.test", password, 2), 1);
    // The sign-in's sub_data is the token that login.php and sign_up.php take as proof; it must
    // stay out of the log like the password.
    const auto proof = game.AccountSignIn("logged@mail.test", password).sub_data;
    server.Client()->Get((std::string(kPath) + "?work_type=SIGN_IN&mb_email=logged%40mail.test&mb_password=" + password).c_str());
    // Sent before sign_up.php has made a player, which is why the log line expected below has
    // player=0 and result=8.
    game.Send("login.php", PROTOCOLDATA::LOGIN, Data::LogInData{"logged@mail.test", "dev-uuid-77", "logged@mail.test", false, proof});
    const auto created = game.Adopt(game.Send("sign_up.php", PROTOCOLDATA::SIGNUP,
                                              Data::SignUpData{"logged@mail.test", "", 1, "dev-uuid-77", proof}));
    game.Send("sign_up_nickname.php", PROTOCOLDATA::SET_NICKNAME, Data::NickName{game.number, "Logname"});

    const std::string log = server.LogText();
    // The "?" stands for query strings as a whole: a logged URL with parameters would contain one.
    // The player's number may appear, the GameID may not.
    for (const std::string& secret : {password, proof, created.GameID, std::to_string(created.SessionKey),
                                      std::string("logged@mail.test"), std::string("dev-uuid-77"), std::string("Logname"),
                                      std::string("strJson"), std::string("mb_password"), std::string("?")})
        EXPECT_EQ(log.find(secret), std::string::npos) << "log shows " << secret << "\n" << log;
    EXPECT_NE(log.find("endpoint=sign_up.php player=" + std::to_string(created.GameID_Number) + " result=0"), std::string::npos) << log;
    EXPECT_NE(log.find("endpoint=login.php player=0 result=8"), std::string::npos) << log;
    EXPECT_NE(log.find("reason=password-in-url"), std::string::npos) << log;
}

}  // namespace
