// The stores of both backends: data survives reopening, unique keys hold, NULL sign-in keys do not
// collide, and a database from a newer server is refused.
#include <sqlite3.h>

#include <gtest/gtest.h>

#include "server/store/open_store.h"
#include "test_backends.h"

namespace {

using server::StoreCode;

server::NewPlayer Guest(const std::string& gameId) {
    server::NewPlayer p;
    p.gameId = gameId;
    p.loginType = 4;
    return p;
}

class StoreTest : public test::BackendTest {};

TEST_P(StoreTest, KeepsDataAcrossReopeningAndEnforcesUniqueKeys) {
    test::TestStore fresh(GetParam());
    server::Store& store = fresh.store();
    auto a = store.CreatePlayer(Guest("aaaa"), {11, "dev", false, 1000});
    auto b = store.CreatePlayer(Guest("bbbb"), {12, "dev", false, 1000});
    ASSERT_TRUE(a.ok() && b.ok()) << a.message << b.message;
    EXPECT_NE(a.value.id, b.value.id) << "empty e-mails are NULL and do not collide";
    EXPECT_EQ(store.CreatePlayer(Guest("aaaa"), {13, "", false, 1000}).code, StoreCode::Duplicate);
    const long long id = a.value.id;
    ASSERT_TRUE(store.SetNickname(id, "Name1", "name1", "1").ok());
    EXPECT_EQ(store.SetNickname(b.value.id, "NAME1", "name1", "2").code, StoreCode::Duplicate);
    EXPECT_EQ(store.SetNickname(id, "Other", "other", "1").code, StoreCode::NotFound) << "set once";
    auto login = store.RecordLogin(id, {99, "dev2", true, 2000});
    ASSERT_TRUE(login.ok()) << login.message;
    EXPECT_EQ(login.value.prevLoginAt, 1000);
    EXPECT_EQ(login.value.lastLoginAt, 2000);

    auto reopened = fresh.OpenAgain();
    const auto player = reopened->FindPlayerByGameId("aaaa");
    ASSERT_TRUE(player.ok() && player.value);
    EXPECT_EQ(player.value->nickname, "Name1");
    EXPECT_EQ(reopened->FindSession(id).value->skey, 99);
}

RHYTHM_ON_EVERY_BACKEND(StoreTest);

TEST(SqliteStore, RefusesADatabaseFromANewerServer) {
    test::TestStore fresh(test::Backend::Sqlite);
    const std::string path = fresh.address().substr(7);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "INSERT INTO schema_version (version) VALUES (999)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const auto store = server::OpenStore(fresh.address());
    ASSERT_FALSE(store);
    EXPECT_NE(store.error().find("newer"), std::string::npos) << store.error();
}

}  // namespace
