// The stores of both backends: data survives reopening, unique keys hold, NULL sign-in keys do not
// collide, servers that start together migrate once and keep one proof key, a database from a newer server is refused, and
// a whole server signs players in over either backend.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "server/store/open_store.h"
#include "server/store/schema_steps.h"
#include "test_backends.h"
#include "test_server.h"

namespace {

using server::SqlRows;
using server::SqlSession;
using server::StoreCode;
using server::StoreOk;
using server::StoreStatus;

server::NewPlayer Guest(const std::string& gameId) {
    server::NewPlayer p;
    p.gameId = gameId;
    p.loginType = 4;
    return p;
}

// One statement in a transaction of its own, for looking at the tables directly.
server::StoreResult<SqlRows> Query(server::Store& store, const std::string& sql) {
    server::StoreResult<SqlRows> out;
    const StoreStatus status = store.WithPlayer(0, [&](SqlSession& s) {
        out = s.Run(sql);
        return out.ok() ? StoreOk() : StoreStatus::Fail(out.code(), out.message());
    });
    if (!status.ok()) out = server::StoreResult<SqlRows>::Fail(status.code(), status.message());
    return out;
}

class StoreTest : public test::BackendTest {};

TEST_P(StoreTest, KeepsDataAcrossReopeningAndEnforcesUniqueKeys) {
    test::TestStore fresh(GetParam());
    server::Store& store = fresh.store();
    auto a = store.CreatePlayer(Guest("aaaa"), {11, "dev", false, 1000});
    auto b = store.CreatePlayer(Guest("bbbb"), {12, "dev", false, 1000});
    ASSERT_TRUE(a.ok() && b.ok()) << a.message() << b.message();
    EXPECT_NE(a.value().id, b.value().id) << "empty e-mails are NULL and do not collide";
    EXPECT_EQ(store.CreatePlayer(Guest("aaaa"), {13, "", false, 1000}).code(), StoreCode::Duplicate);
    const long long id = a.value().id;
    ASSERT_TRUE(store.SetNickname(id, "Name1", "name1", "1").ok());
    EXPECT_EQ(store.SetNickname(b.value().id, "NAME1", "name1", "2").code(), StoreCode::Duplicate);
    EXPECT_EQ(store.SetNickname(id, "Other", "other", "1").code(), StoreCode::NotFound) << "set once";
    auto login = store.RecordLogin(id, {99, "dev2", true, 2000});
    ASSERT_TRUE(login.ok()) << login.message();
    EXPECT_EQ(login.value().prevLoginAt, 1000);
    EXPECT_EQ(login.value().lastLoginAt, 2000);
    EXPECT_TRUE(login.value().portrait);
    EXPECT_EQ(store.RecordLogin(id + 1000, {1, "", false, 3000}).code(), StoreCode::NotFound);

    auto reopened = fresh.OpenAgain();
    const auto player = reopened->FindPlayerByGameId("aaaa");
    ASSERT_TRUE(player.ok() && player.value());
    EXPECT_EQ(player.value()->nickname, "Name1");
    EXPECT_EQ(reopened->FindSession(id).value()->skey, 99);
    EXPECT_EQ(reopened->FindSession(id).value()->deviceUuid, "dev2");
}

TEST_P(StoreTest, AccountsEventsAndRegistrationsRoundTrip) {
    test::TestStore fresh(GetParam());
    server::Store& store = fresh.store();
    const auto account = store.CreateAccount({0, "a@mail.test", "hash", 82, false, 500});
    ASSERT_TRUE(account.ok()) << account.message();
    EXPECT_GT(account.value().memberNo, 0);
    EXPECT_EQ(store.CreateAccount({0, "a@mail.test", "other", 1, false, 600}).code(), StoreCode::Duplicate);
    ASSERT_TRUE(store.SetAccountDisabled("a@mail.test", true).ok());
    EXPECT_EQ(store.SetAccountDisabled("nobody@mail.test", true).code(), StoreCode::NotFound);
    const auto found = store.FindAccount("a@mail.test");
    ASSERT_TRUE(found.ok() && found.value());
    EXPECT_TRUE(found.value()->disabled);
    EXPECT_EQ(found.value()->memberNo, account.value().memberNo);
    EXPECT_EQ(found.value()->country, 82);

    // A second registration of one id moves it to the new uid instead of adding a row.
    ASSERT_TRUE(store.UpsertPushRegistration({"fcm", "reg-1", "u1", 10}).ok());
    ASSERT_TRUE(store.UpsertPushRegistration({"fcm", "reg-1", "u2", 20}).ok());
    ASSERT_TRUE(store.UpsertPushRegistration({"apns", "reg-1", "u1", 30}).ok());
    EXPECT_EQ(store.CountPushRegistrations().value(), 2);

    const auto late = store.CreateEvent({0, 2, 5000, 6000, 1, 10, 0, 3});
    const auto early = store.CreateEvent({0, 0, 1000, 2000, 5, 50, 2, 0});
    ASSERT_TRUE(late.ok() && early.ok()) << late.message() << early.message();
    const auto events = store.ListEvents();
    ASSERT_TRUE(events.ok());
    ASSERT_EQ(events.value().size(), 2u);
    EXPECT_EQ(events.value()[0].id, early.value()) << "ordered by start";
    EXPECT_EQ(events.value()[0].loginTypeFilter, 2);
    EXPECT_EQ(events.value()[1].paramN, 3);

    ASSERT_TRUE(store.CreateCoupon({"CODE1", 1, "", 5, 0, 100, 0}).ok());
    EXPECT_EQ(store.CreateCoupon({"CODE1", 2, "", 6, 0, 100, 0}).code(), StoreCode::Duplicate);
    ASSERT_TRUE(store.SetConfig("k", "one").ok());
    ASSERT_TRUE(store.SetConfig("k", "two").ok());
    EXPECT_EQ(store.GetConfig("k").value(), std::optional<std::string>("two"));
    EXPECT_EQ(store.GetConfig("absent").value(), std::nullopt);
}

TEST_P(StoreTest, ServersStartingTogetherMigrateOnceAndKeepOneProofKey) {
    test::TestStore empty(GetParam(), test::TestStore::Start::Empty);
    constexpr int kServers = 6;
    std::vector<std::unique_ptr<server::Store>> stores(kServers);
    std::vector<std::string> errors(kServers);
    std::vector<std::thread> starting;
    for (int i = 0; i < kServers; ++i)
        starting.emplace_back([&, i] {
            auto opened = server::OpenStore(empty.address(), 2);
            if (opened) stores[static_cast<std::size_t>(i)] = std::move(opened.value());
            else errors[static_cast<std::size_t>(i)] = opened.error().message;
        });
    for (auto& t : starting) t.join();
    for (int i = 0; i < kServers; ++i) ASSERT_TRUE(stores[static_cast<std::size_t>(i)]) << errors[static_cast<std::size_t>(i)];

    // Each server offers its own new key; all of them keep the one stored first.
    std::vector<std::string> kept(kServers);
    starting.clear();
    for (int i = 0; i < kServers; ++i)
        starting.emplace_back([&, i] {
            const auto k = stores[static_cast<std::size_t>(i)]->KeepConfig("proof_key", "key-" + std::to_string(i));
            kept[static_cast<std::size_t>(i)] = k.ok() ? k.value() : "failed: " + k.message();
        });
    for (auto& t : starting) t.join();
    for (const auto& k : kept) EXPECT_EQ(k, kept[0]);
    EXPECT_EQ(stores[1]->GetConfig("proof_key").value(), std::optional<std::string>(kept[0]));

    const auto versions = Query(*stores[0], "SELECT COUNT(*), MAX(version) FROM schema_version");
    ASSERT_TRUE(versions.ok()) << versions.message();
    const auto steps = static_cast<long long>(server::schema::Migrations().size());
    EXPECT_EQ(versions.value().Int(0, 0), steps);
    EXPECT_EQ(versions.value().Int(0, 1), steps);
}

TEST_P(StoreTest, RefusesADatabaseFromANewerServer) {
    test::TestStore fresh(GetParam());
    ASSERT_TRUE(Query(fresh.store(), "INSERT INTO schema_version (version) VALUES (999)").ok());
    const auto store = server::OpenStore(fresh.address());
    ASSERT_FALSE(store);
    EXPECT_NE(store.error().message.find("newer"), std::string::npos) << store.error().message;
}

TEST_P(StoreTest, AWholeServerSignsPlayersInOverTheBackend) {
    test::TestServer server(test::TestSettings(), GetParam());
    test::GameClient game(server);
    const auto first = test::SignUpGuest(game, "device-a");
    ASSERT_GT(first.GameID_Number, 0);
    test::GameClient again(server);
    const auto back = again.Adopt(again.Send("login_guest.php", Data::PROTOCOLDATA::LOGIN,
                                             Data::LogInData{first.GameID, "device-a", "device-a", true, ""}));
    EXPECT_EQ(back.GameID_Number, first.GameID_Number);
    EXPECT_NE(back.SessionKey, first.SessionKey);
    const auto session = server.store().FindSession(first.GameID_Number);
    ASSERT_TRUE(session.ok() && session.value()) << session.message();
    EXPECT_EQ(session.value()->skey, back.SessionKey);
}

RHYTHM_ON_EVERY_BACKEND(StoreTest);

TEST(SchemaSteps, OnlyTheGeneratedIdIsRespeltForPostgres) {
    const std::string identity = "BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY";
    const std::pair<std::string, std::string> cases[] = {
        {"id INTEGER PRIMARY KEY,", "id " + identity + ","},
        {"member_no integer  Primary\n  key)", "member_no " + identity + ")"},
        {"a INTEGER NOT NULL, PRIMARY KEY (a, b)", "a INTEGER NOT NULL, PRIMARY KEY (a, b)"},
        {"n BIGINTEGER PRIMARY KEY", "n BIGINTEGER PRIMARY KEY"},
        {"n INTEGER PRIMARY KEYS", "n INTEGER PRIMARY KEYS"},
        {"n INTEGER PRIMARY", "n INTEGER PRIMARY"},
    };
    for (const auto& [step, postgres] : cases) EXPECT_EQ(server::schema::ForPostgres(step), postgres) << step;
}

}  // namespace
