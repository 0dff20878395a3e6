// The SQLite store: migrations apply once and survive reopening, unique keys hold, NULL sign-in keys
// do not collide.
#include <sqlite3.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "server/store/sqlite_store.h"

namespace {

struct TempFile {
    TempFile() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rhythm-store-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~TempFile() { std::filesystem::remove_all(dir); }
    std::string path() const { return (dir / "store.sqlite").string(); }
    std::filesystem::path dir;
};

server::NewPlayer Guest(const std::string& gameId) {
    server::NewPlayer p;
    p.gameId = gameId;
    p.loginType = 4;
    return p;
}

TEST(SqliteStore, KeepsDataAcrossReopeningAndEnforcesUniqueKeys) {
    TempFile temp;
    long long id = 0;
    {
        auto store = server::SqliteStore::Open(temp.path());
        ASSERT_TRUE(store) << store.error();
        auto a = store.value()->CreatePlayer(Guest("aaaa"), {11, "dev", false, 1000});
        auto b = store.value()->CreatePlayer(Guest("bbbb"), {12, "dev", false, 1000});
        ASSERT_TRUE(a.ok() && b.ok()) << a.message << b.message;
        EXPECT_NE(a.value.id, b.value.id) << "empty e-mails are NULL and do not collide";
        EXPECT_EQ(store.value()->CreatePlayer(Guest("aaaa"), {13, "", false, 1000}).code, server::StoreCode::Duplicate);
        id = a.value.id;
        ASSERT_TRUE(store.value()->SetNickname(id, "Name1", "name1", "1").ok());
        EXPECT_EQ(store.value()->SetNickname(b.value.id, "NAME1", "name1", "2").code, server::StoreCode::Duplicate);
        EXPECT_EQ(store.value()->SetNickname(id, "Other", "other", "1").code, server::StoreCode::NotFound) << "set once";
        auto login = store.value()->RecordLogin(id, {99, "dev2", true, 2000});
        ASSERT_TRUE(login.ok());
        EXPECT_EQ(login.value.prevLoginAt, 1000);
        EXPECT_EQ(login.value.lastLoginAt, 2000);
    }
    auto reopened = server::SqliteStore::Open(temp.path());
    ASSERT_TRUE(reopened) << reopened.error();
    const auto player = reopened.value()->FindPlayerByGameId("aaaa");
    ASSERT_TRUE(player.ok() && player.value);
    EXPECT_EQ(player.value->nickname, "Name1");
    EXPECT_EQ(reopened.value()->FindSession(id).value->skey, 99);
}

TEST(SqliteStore, RefusesADatabaseFromANewerServer) {
    TempFile temp;
    { ASSERT_TRUE(server::SqliteStore::Open(temp.path())); }
    sqlite3* db = nullptr;
    sqlite3_open(temp.path().c_str(), &db);
    sqlite3_exec(db, "INSERT INTO schema_version (version) VALUES (999)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const auto store = server::SqliteStore::Open(temp.path());
    ASSERT_FALSE(store);
    EXPECT_NE(store.error().find("newer"), std::string::npos) << store.error();
}

}  // namespace
