// Every error code of the sign-in and nickname endpoints, each in the case that raises it, plus
// maintenance and store failures. Every refusal is HTTP 200 with an ERROR envelope (503 only for a
// transient store failure after rollback).
#include <functional>

#include <gtest/gtest.h>

#include "test_server.h"

namespace {

using Data::ERRORCODE;
using Data::PROTOCOLDATA;
using test::GameClient;
using test::TestServer;

// Sends a nickname with the number the client holds at that moment. Only the exact text
// check_nickname.php goes out as CHECK_NICKNAME; with another endpoint the packet kind becomes
// SET_NICKNAME. It signs nobody up, so cases that need a session do that first, and the case
// without a Key leaves it out on purpose.
GameClient::Reply Nick(GameClient& game, const char* endpoint, const std::string& nick) {
    const auto kind = std::string(endpoint) == "check_nickname.php" ? PROTOCOLDATA::CHECK_NICKNAME : PROTOCOLDATA::SET_NICKNAME;
    return game.Send(endpoint, kind, Data::NickName{game.number, nick});
}

// Makes an account, signs in to it and hands back the sub_data of that answer, which the cases put
// in the last field of LogInData or SignUpData. This leaves the e-mail without a game account;
// that takes a further sign_up.php. The sign-up reply is not checked, so a failure there shows
// only later, as an unexpected code.
std::string ZebProof(GameClient& game, const std::string& email) {
    game.AccountSignUp(email, "password-1", 100);
    return game.AccountSignIn(email, "password-1").sub_data;
}

// One server and store serve the whole table, so what a case stores stays there for the later
// ones. A new case therefore needs e-mails, Google ids and nicknames of its own, or it may be
// refused for a reason other than the one it tests.
TEST(ErrorCodes, EachCodeInTheCaseThatRaisesIt) {
    TestServer server;
    // The entry is in lower case while the case sends "BadWord", so the refusal also shows that
    // the filter ignores case.
    server.ctx().tables.filterNames = {"badword"};
    GameClient taken(server);
    test::SignUpGuest(taken);
    // The two duplicate cases rely on this name being stored. If it was not, the test stops here
    // rather than blaming them.
    ASSERT_EQ(Nick(taken, "sign_up_nickname.php", "Taken1").packet.eDType, PROTOCOLDATA::SET_NICKNAME);

    // Each run does its own setup and returns the reply to its last request, the only one that is
    // compared. Setup replies are dropped, so a broken setup appears as a wrong code under the
    // case's name.
    const struct Case {
        const char* name;
        std::function<GameClient::Reply(GameClient&)> run;
        ERRORCODE expected;
    } cases[] = {
        {"nickname used by another player, case folded",
         [&](GameClient& g) { test::SignUpGuest(g); return Nick(g, "check_nickname.php", "taken1"); },
         ERRORCODE::NICKNAME_DUPLICATION},
        {"set a nickname used by another player",
         [&](GameClient& g) { test::SignUpGuest(g); return Nick(g, "sign_up_nickname.php", "TAKEN1"); },
         ERRORCODE::NICKNAME_DUPLICATION},
        {"nickname with a space", [&](GameClient& g) { test::SignUpGuest(g); return Nick(g, "check_nickname.php", "ab cd"); },
         ERRORCODE::NICKNAME_SLANG},
        {"nickname in the filter table",
         [&](GameClient& g) { test::SignUpGuest(g); return Nick(g, "sign_up_nickname.php", "BadWord"); },
         ERRORCODE::NICKNAME_SLANG},
        {"nickname of one character", [&](GameClient& g) { test::SignUpGuest(g); return Nick(g, "check_nickname.php", "a"); },
         ERRORCODE::NICKNAME_Count},
        {"nickname of eleven characters",
         [&](GameClient& g) { test::SignUpGuest(g); return Nick(g, "sign_up_nickname.php", "abcdefghijk"); },
         ERRORCODE::NICKNAME_Count},
        {"second nickname", [&](GameClient& g) {
             // The two names differ and no other case uses them, so the second is refused because
             // the player already has a name and not as a duplicate.
             test::SignUpGuest(g);
             Nick(g, "sign_up_nickname.php", "First1");
             return Nick(g, "sign_up_nickname.php", "Second2");
         },
         ERRORCODE::AlreadyID},
        {"session endpoint without a Key", [&](GameClient& g) { return Nick(g, "check_nickname.php", "Fine12"); },
         ERRORCODE::Unauthorized},
        {"login.php without a proof",
         [&](GameClient& g) {
             // The account is made but its proof is thrown away, and the request carries an empty
             // one. There is no game account either, yet Unauthorized is expected and not
             // LOGINFAIL: the proof is judged before the game account is looked for.
             ZebProof(g, "np@mail.test");
             return g.Send("login.php", PROTOCOLDATA::LOGIN, Data::LogInData{"np@mail.test", "d", "np@mail.test", false, ""});
         },
         ERRORCODE::Unauthorized},
        {"login.php with a forged proof",
         [&](GameClient& g) {
             // The token ends 60 seconds ahead on the server's own clock and names the same e-mail
             // as the body, so neither expiry nor a mismatch can explain the refusal. What differs
             // is the key it is signed with.
             const auto forged = Data::SignIdentityToken({"rhythm-accounts", "rhythm-game-server", "1", "x@mail.test", server.clock().Now() + 60},
                                                         "not the server's key");
             return g.Send("login.php", PROTOCOLDATA::LOGIN, Data::LogInData{"x@mail.test", "d", "x@mail.test", false, forged});
         },
         ERRORCODE::Unauthorized},
        {"login.php with a valid proof and no game account",
         [&](GameClient& g) {
             // Here the proof is genuine, but sign_up.php was never called for this e-mail. That
             // moves the answer from Unauthorized to LOGINFAIL.
             const auto proof = ZebProof(g, "new@mail.test");
             return g.Send("login.php", PROTOCOLDATA::LOGIN, Data::LogInData{"new@mail.test", "d", "new@mail.test", false, proof});
         },
         ERRORCODE::LOGINFAIL},
        {"login_google.php with no account",
         [&](GameClient& g) {
             // The token is made for the same id as the body, so the missing account is what
             // remains to be refused.
             return g.Send("login_google.php", PROTOCOLDATA::LOGIN,
                           Data::LogInData{"g-none", "d", "", false, server.GoogleToken("g-none", "")});
         },
         ERRORCODE::LOGINFAIL_GOOGLE},
        {"login_google.php with an expired id token",
         [&](GameClient& g) {
             // The account is created first; otherwise a missing account could also explain a
             // refusal and the case would say nothing about the token.
             test::SignUpGoogle(g, server, "g-exp");
             return g.Send("login_google.php", PROTOCOLDATA::LOGIN,
                           Data::LogInData{"g-exp", "d", "", false, server.GoogleToken("g-exp", "", -1)});
         },
         ERRORCODE::Unauthorized},
        {"login_guest.php with an unknown guest id",
         [&](GameClient& g) {
             return g.Send("login_guest.php", PROTOCOLDATA::LOGIN, Data::LogInData{std::string(32, 'a'), "d", "d", false, ""});
         },
         ERRORCODE::LOGINFAIL_Guest},
        {"sign_up.php for an e-mail that has a game account",
         [&](GameClient& g) {
             // The same body and proof go out twice. The first call creates the game account, and
             // the second must find it and not complain about a proof that was already used.
             const auto proof = ZebProof(g, "twice@mail.test");
             const Data::SignUpData body{"twice@mail.test", "1", 1, "d", proof};
             g.Send("sign_up.php", PROTOCOLDATA::SIGNUP, body);
             return g.Send("sign_up.php", PROTOCOLDATA::SIGNUP, body);
         },
         ERRORCODE::AlreadyID},
        {"sign_up_google.php for a user id that has an account",
         [&](GameClient& g) {
             test::SignUpGoogle(g, server, "g-twice");
             return g.Send("sign_up_google.php", PROTOCOLDATA::SIGNUP,
                           Data::SignUpData{"", "g-twice", 1, "d", server.GoogleToken("g-twice", "")});
         },
         ERRORCODE::AlreadyID},
        {"sign_up.php for a member number bound to another account",
         [&](GameClient& g) {
             // The order matters: ZebProof creates the account, whose member number is then read
             // from the store and given to a player inserted directly. That player's game id and
             // e-mail differ from those in the request, so only the member number collides, which
             // is AlreadyGameID and not AlreadyID.
             const auto proof = ZebProof(g, "renamed@mail.test");
             const auto account = server.store().FindAccount("renamed@mail.test");
             server::NewPlayer old;
             old.gameId = "old-account-of-that-member";
             old.loginType = 1;
             old.zebEmail = "before-rename@mail.test";
             old.zebMemberNo = account.value()->memberNo;
             server.store().CreatePlayer(old, {1, "", false, server.clock().Now()});
             return g.Send("sign_up.php", PROTOCOLDATA::SIGNUP, Data::SignUpData{"renamed@mail.test", "", 1, "d", proof});
         },
         ERRORCODE::AlreadyGameID},
        {"session key replaced by a later sign-in",
         [&](GameClient& g) {
             // The second client signs in with the same guest id, which replaces the session key,
             // while g still holds the first one. An outdated key gets Different_SKey; a missing
             // one gets Unauthorized, as in the case above.
             const auto first = test::SignUpGuest(g);
             GameClient other(server);
             other.Send("login_guest.php", PROTOCOLDATA::LOGIN, Data::LogInData{first.GameID, "d2", "d2", false, ""});
             return Nick(g, "check_nickname.php", "Fine12");
         },
         ERRORCODE::Different_SKey},
    };
    // A new client for each case keeps one case's session key and number from reaching the next,
    // which the case without a Key depends on.
    for (const auto& c : cases) {
        GameClient game(server);
        const auto reply = c.run(game);
        EXPECT_EQ(reply.status, 200) << c.name;
        EXPECT_EQ(reply.packet.eDType, PROTOCOLDATA::ERROR) << c.name;
        EXPECT_EQ(reply.code(), c.expected) << c.name;
        EXPECT_EQ(reply.contentType, "application/json; charset=utf-8") << c.name;
    }
}

TEST(ErrorCodes, MaintenanceAnswersVersionZeroAndTheWindowAndRefusesEverythingElse) {
    TestServer server;
    GameClient game(server);
    // The guest signs up before maintenance begins, so the refusals below cannot come from a
    // missing account or session.
    const auto guest = test::SignUpGuest(game);
    server.store().SetConfig("maintenance", "on");
    // The window runs past midnight, from 23:30 to 2:00, and both texts must come back exactly as
    // stored, with no zero put before the 2.
    server.store().SetConfig("maintenance_start", "23:30");
    server.store().SetConfig("maintenance_end", "2:00");

    const auto version = game.Send("version_check.php", PROTOCOLDATA::CHECKVERSION, std::string()).As<Data::CheckVersion>();
    EXPECT_EQ(version.version, 0);
    EXPECT_FALSE(version.CDN.empty()) << "the content address is set before the version is read";
    const auto window = game.Send("CheckingInfo.php", PROTOCOLDATA::CHECKING_INFO, std::string()).As<Data::CheckingInfo>();
    EXPECT_EQ(window.start, "23:30");
    EXPECT_EQ(window.end, "2:00");

    // Three kinds of request are tried: a sign-in, a nickname check and a song list. The guest
    // exists and the name is well formed, so maintenance is the only reason to refuse them.
    EXPECT_EQ(game.Send("login_guest.php", PROTOCOLDATA::LOGIN, Data::LogInData{guest.GameID, "d", "d", false, ""}).code(),
              ERRORCODE::CHECK_MAINTENANCE);
    EXPECT_EQ(Nick(game, "check_nickname.php", "Fine12").code(), ERRORCODE::CHECK_MAINTENANCE);
    EXPECT_EQ(game.Send("get_player_songlist.php", PROTOCOLDATA::PLAYER_SONG_LIST, Data::GameIDNumberRequest{game.number}).code(),
              ERRORCODE::CHECK_MAINTENANCE);

    // The same running server must give a version above 0 again, so the setting has to take effect
    // without a restart.
    server.store().SetConfig("maintenance", "off");
    EXPECT_GT(game.Send("version_check.php", PROTOCOLDATA::CHECKVERSION, std::string()).As<Data::CheckVersion>().version, 0);
}

// Each FailNext names one store operation and is followed by the request that runs into it. Keep
// them in pairs: a failure that is set but not met would hit a later request instead.
TEST(ErrorCodes, StoreFailuresRollBackAndAnswerDatabaseCodesOrServiceUnavailable) {
    TestServer server;
    GameClient game(server);
    const auto guest = test::SignUpGuest(game);
    const Data::SignUpData newGuest{"", "", 1, "d", ""};

    server.faults().FailNext("CreatePlayer", server::StoreCode::Failed);
    EXPECT_EQ(game.Send("sign_up_guest.php", PROTOCOLDATA::SIGNUP, newGuest).code(), ERRORCODE::DB_INSERTFail);

    server.faults().FailNext("RecordLogin", server::StoreCode::Failed);
    // This guest already exists, so the sign-in gets as far as RecordLogin, and the failure there
    // is reported as an update and not as an insert.
    const Data::LogInData again{guest.GameID, "d", "d", false, ""};
    EXPECT_EQ(game.Send("login_guest.php", PROTOCOLDATA::LOGIN, again).code(), ERRORCODE::DB_UPDATEFail);

    // Busy after a full rollback: the game's resend is safe, so say so with 503.
    server.faults().FailNext("CreatePlayer", server::StoreCode::Busy);
    const auto busy = game.Send("sign_up_guest.php", PROTOCOLDATA::SIGNUP, newGuest);
    EXPECT_EQ(busy.status, 503);
    // Even with status 503 the reply has to carry an envelope with text in it.
    EXPECT_FALSE(busy.packet.strJson.empty());

    // The failed login changed nothing: the old session key still works.
    EXPECT_EQ(game.Send("check_nickname.php", PROTOCOLDATA::CHECK_NICKNAME, Data::NickName{game.number, "Still1"}).packet.eDType,
              PROTOCOLDATA::CHECK_NICKNAME);
}

}  // namespace
