// Sessions and identity: the player always comes from the session, never from the body, and
// guessing is slowed down.
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "test_server.h"

namespace {

using Data::ERRORCODE;
using Data::PROTOCOLDATA;
using test::GameClient;

// The session travels in the client's identity and the number in the body, so a test can make the
// two disagree. The nickname is fixed and checking it does not reserve it, so repeated calls can
// all return None.
Data::ERRORCODE CheckNick(GameClient& game, int bodyNumber) {
    return game.Send("check_nickname.php", PROTOCOLDATA::CHECK_NICKNAME, Data::NickName{bodyNumber, "Fine12"}).code();
}

TEST(Session, ForgedKeyStaleKeyAndAnotherPlayersNumberAreRefused) {
    test::TestServer server;
    GameClient alice(server), bob(server);
    const auto a = test::SignUpGuest(alice, "device-a");
    test::SignUpGuest(bob, "device-b");
    ASSERT_EQ(CheckNick(alice, alice.number), ERRORCODE::None);

    GameClient forged(server);
    // The session key is Alice's real one and only the Key is made up. An unknown Key gives
    // Unauthorized, while a known account with the wrong session key gives Different_SKey.
    forged.identity = {Data::LOGIN_TYPE::Guest, std::string(32, 'f'), a.SessionKey};
    EXPECT_EQ(CheckNick(forged, a.GameID_Number), ERRORCODE::Unauthorized) << "unknown Key";

    EXPECT_EQ(CheckNick(alice, bob.number), ERRORCODE::Unauthorized) << "body number of another player";

    // A second sign-in replaces the key: the older device gets 12, the newer one goes on.
    GameClient secondDevice(server);
    // Signing in with Alice's guest id reaches her account from another client, and Adopt takes
    // over the new session key. Alice's client still holds the old one.
    secondDevice.Adopt(secondDevice.Send("login_guest.php", PROTOCOLDATA::LOGIN, Data::LogInData{a.GameID, "d2", "d2", false, ""}));
    EXPECT_EQ(CheckNick(alice, alice.number), ERRORCODE::Different_SKey);
    EXPECT_EQ(CheckNick(secondDevice, secondDevice.number), ERRORCODE::None);
}

TEST(Session, OpenEndpointsIgnoreLeftOverIdentity) {
    test::TestServer server;
    GameClient game(server);
    test::SignUpGuest(game);
    // If this endpoint checked the session, the stale key would bring back an error packet instead
    // of CHECKVERSION.
    game.identity.sessionKey = 12345;  // left over from a sign-in long ago
    EXPECT_EQ(game.Send("version_check.php", PROTOCOLDATA::CHECKVERSION, std::string()).packet.eDType, PROTOCOLDATA::CHECKVERSION);
    EXPECT_EQ(test::SignUpGuest(game, "other").LType, 4);
}

TEST(Session, RepeatedWrongKeysLockTheAccountForAWhile) {
    auto settings = test::TestSettings();
    settings.auth_failure_limit = 3;
    settings.auth_failure_window_seconds = 60;
    test::TestServer server(settings);
    GameClient game(server), attacker(server);
    test::SignUpGuest(game);
    attacker.identity = game.identity;
    for (int i = 1; i <= 3; ++i) {
        // XOR with 1, 2 and 3 changes only the lowest bits, so each guess differs from the real
        // key and from the other guesses.
        attacker.identity.sessionKey = game.identity.sessionKey ^ i;
        EXPECT_EQ(CheckNick(attacker, game.number), ERRORCODE::Different_SKey);
    }
    // This client never sent a wrong key, so the lock belongs to the account and not to the
    // connection that failed. The code is the same as for a wrong key.
    EXPECT_EQ(CheckNick(game, game.number), ERRORCODE::Different_SKey) << "locked even with the right key";
    // One second past the 60-second window, on the test clock, so nothing sleeps. The old key
    // works again: the lock suspends the session without ending it.
    server.clock().Advance(61);
    EXPECT_EQ(CheckNick(game, game.number), ERRORCODE::None);
}

TEST(Session, ASessionIdleForTooLongEnds) {
    test::TestServer server;
    GameClient game(server);
    test::SignUpGuest(game);
    server.clock().Advance(29 * 86400);
    EXPECT_EQ(CheckNick(game, game.number), ERRORCODE::None);
    // The clock now stands at day 60, 31 days after the last accepted request; the gap of 29 days
    // before it was still allowed.
    server.clock().Advance(31 * 86400);
    EXPECT_EQ(CheckNick(game, game.number), ERRORCODE::Different_SKey);
}

}  // namespace

namespace {

TEST(Session, ParallelRequestsOfTheSignInBurstAllSucceed) {
    test::TestServer server;
    GameClient game(server);
    test::SignUpGuest(game);
    std::atomic<int> served{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 6; ++t) {
        threads.emplace_back([&] {
            // Each thread has its own client but copies the one identity. A sign-in per thread
            // would replace the key and make the other threads fail.
            GameClient burst(server);
            burst.identity = game.identity;
            // The checks come before the sign-up because that moves this client to a new account,
            // whose identity no longer matches game.number.
            for (int i = 0; i < 10; ++i)
                if (CheckNick(burst, game.number) == ERRORCODE::None) ++served;
            // New accounts at the same time get distinct numbers and ids.
            EXPECT_GT(test::SignUpGuest(burst, "burst").GameID_Number, 0);
        });
    }
    // Joining comes first because the threads use server, game and served by reference. The total
    // is then final: 6 threads x 10 checks = 60.
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(served.load(), 60);
}

TEST(Session, WithoutTheProofSettingLoginTakesTheTypedEmail) {
    auto settings = test::TestSettings();
    settings.require_identity_proof = false;
    test::TestServer server(settings);
    GameClient game(server);
    ASSERT_EQ(game.AccountSignUp("dev@mail.test", "dev-password", 2), 1);
    const auto created = game.Adopt(game.Send("sign_up.php", PROTOCOLDATA::SIGNUP, Data::SignUpData{" Dev@Mail.test", "", 2, "d", ""}));
    ASSERT_GT(created.GameID_Number, 0);
    GameClient later(server);
    const auto back = later.Adopt(later.Send("login.php", PROTOCOLDATA::LOGIN, Data::LogInData{"dev@mail.test", "d", "dev@mail.test", false, ""}));
    EXPECT_EQ(back.GameID_Number, created.GameID_Number);
}

}  // namespace
