// Requests that race over real HTTPS: many at once for one player never overdraw or double-credit its
// goods, and a one-use coupon wanted by many players at once goes to exactly one of them.
#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <map>
#include <memory>
#include <thread>

#include "fixtures/fixture_tables.h"
#include "online/protocol/request_records.h"
#include "server/store/store_rows.h"
#include "test_server.h"

namespace test {
namespace {

using Data::ERRORCODE;
using Data::PROTOCOLDATA;

server::Settings RaceSettings() {
    server::Settings settings = TestSettings();
    settings.threads = 16;
    settings.start_gold_shoes = 100;
    settings.start_shoes = 10;
    // Every player here comes from 127.0.0.1: an address-wide limit on failed codes is not under test.
    settings.coupon_failure_limit = 1000;
    return settings;
}

// Runs `send` on `threads` threads released together; returns the codes it gave by count (None for
// successes).
template <class Send>
std::map<ERRORCODE, int> Race(int threads, Send send) {
    std::barrier start(threads);
    std::vector<ERRORCODE> codes(static_cast<std::size_t>(threads));
    std::vector<std::thread> pool;
    for (int i = 0; i < threads; ++i)
        pool.emplace_back([&, i] {
            start.arrive_and_wait();
            codes[static_cast<std::size_t>(i)] = send(i);
        });
    for (auto& thread : pool) thread.join();
    std::map<ERRORCODE, int> counts;
    for (auto code : codes) ++counts[code];
    return counts;
}

// The player's goods as the store has them now, through a fresh sign-in.
Data::LoginDataResult Relogin(TestServer& server, const Data::LoginDataResult& account) {
    GameClient game(server);
    return game.Adopt(game.Send("login_guest.php", PROTOCOLDATA::LOGIN,
                                Data::LogInData{account.GameID, "device-1", "", false, ""}));
}

struct OnePlayerRace {
    const char* what;
    const char* endpoint;
    PROTOCOLDATA kind;
    std::string body;
    int successes;       // answers without an error, with 100 gold shoes to pay from
    ERRORCODE refusal;   // the answer of every other request
    int charges;         // how often the player pays
    int goldPerCharge;   // change of gold shoes per charge
    int shoesPerCharge;
};

class ConcurrencyTest : public BackendTest {};

TEST_P(ConcurrencyTest, FiftyRequestsOfOnePlayerAtOnceNeitherOverdrawNorCreditTwice) {
    const std::vector<OnePlayerRace> races{
        // Shop row 101: 5 gold shoes for 10 + 2 shoes, unlimited: the balance allows 20.
        {"purchase", "buy_shop.php", PROTOCOLDATA::BUY_SHOP, engine::WriteRecord(Data::SendBuyShop{101}), 20,
         ERRORCODE::BuyShopLackOfGoods, 20, -5, 12},
        // Song gold01 costs 30 gold shoes. The same body again is the game's resend of the unlock, so
        // the other 49 replay its answer: all succeed, one pays.
        {"unlock", "set_player_songlist.php", PROTOCOLDATA::SET_PLAYER_SONGLIST, "", 50,
         ERRORCODE::UNLOCKSONG_DUPLICATION, 1, -30, 0},
    };
    for (const auto& race : races) {
        SCOPED_TRACE(race.what);
        TestServer server(RaceSettings(), GetParam());
        server.ctx().tables = FixtureTables();
        GameClient owner(server);
        const auto account = SignUpGuest(owner);
        ASSERT_GT(account.GameID_Number, 0);
        const std::string body =
            race.body.empty() ? engine::WriteRecord(Data::SendBestScore{owner.number, "gold01"}) : race.body;

        const auto counts = Race(50, [&](int) {
            GameClient game(server);
            game.identity = owner.identity;
            game.number = owner.number;
            const auto reply = game.Send(race.endpoint, race.kind, body);
            EXPECT_EQ(reply.status, 200);
            return reply.code();
        });
        const int successes = counts.contains(ERRORCODE::None) ? counts.at(ERRORCODE::None) : 0;
        EXPECT_EQ(successes, race.successes);
        EXPECT_EQ(successes + (counts.contains(race.refusal) ? counts.at(race.refusal) : 0), 50)
            << "every other request is refused for its own reason";

        const auto after = Relogin(server, account);
        EXPECT_EQ(after.GoldShoes, account.GoldShoes + race.goldPerCharge * race.charges);
        EXPECT_GE(after.GoldShoes, 0);
        EXPECT_EQ(after.Shoes, account.Shoes + race.shoesPerCharge * race.charges);
    }
}

TEST_P(ConcurrencyTest, AOneUseCouponRedeemedByAHundredPlayersAtOnceGoesToOne) {
    TestServer server(RaceSettings(), GetParam());
    server.ctx().tables = FixtureTables();
    server::CouponRow coupon;
    coupon.code = "ONCE0ONLY0CODE00";
    coupon.rewardMainType = 2;
    coupon.rewardValue = 7;
    coupon.validFrom = server.clock().Now() - 60;
    coupon.validTo = server.clock().Now() + 3600;
    coupon.maxRedemptions = 1;
    const auto created = server.store().CreateCoupon(coupon);
    ASSERT_TRUE(created.ok()) << created.message();

    std::vector<std::unique_ptr<GameClient>> players;
    for (int i = 0; i < 100; ++i) players.push_back(std::make_unique<GameClient>(server));
    std::vector<Data::LoginDataResult> accounts(players.size());
    Race(100, [&](int i) {
        accounts[static_cast<std::size_t>(i)] = SignUpGuest(*players[static_cast<std::size_t>(i)]);
        return ERRORCODE::None;
    });
    for (const auto& account : accounts) ASSERT_GT(account.GameID_Number, 0);
    const auto counts = Race(100, [&](int i) {
        const auto reply = players[static_cast<std::size_t>(i)]->Send("check_coupon.php", PROTOCOLDATA::CHECK_COUPON,
                                                                      Data::CheckCouponRequest{coupon.code});
        EXPECT_EQ(reply.status, 200);
        return reply.code();
    });
    EXPECT_EQ(counts.at(ERRORCODE::None), 1);
    EXPECT_EQ(counts.at(ERRORCODE::AlreadyUsedCoupon), 99);

    std::atomic<int> credited{0};
    Race(100, [&](int i) {
        const auto& account = accounts[static_cast<std::size_t>(i)];
        credited += Relogin(server, account).Shoes - account.Shoes;
        return ERRORCODE::None;
    });
    EXPECT_EQ(credited.load(), 7) << "the reward is granted once, to the one player who redeemed";
}

RHYTHM_ON_EVERY_BACKEND(ConcurrencyTest);

}  // namespace
}  // namespace test
