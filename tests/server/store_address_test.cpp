// Store addresses: passwords never appear in what is shown, and "pool=" is taken out of the URI that
// libpq is given.
#include <gtest/gtest.h>

#include "server/store/open_store.h"
#include "server/store/store_address.h"

namespace {

TEST(StoreAddress, PasswordsAreScrubbedWhereverTheyStand) {
    const std::pair<const char*, const char*> cases[] = {
        {"sqlite:/tmp/a:b@c", "sqlite:/tmp/a:b@c"},
        {"postgresql://game@db.example/rhythm", "postgresql://game@db.example/rhythm"},
        {"postgresql://game:s3cr%40t@db.example:5432/rhythm", "postgresql://game:***@db.example:5432/rhythm"},
        {"postgres://game:pw@db/rhythm?sslmode=require&password=pw2", "postgres://game:***@db/rhythm?sslmode=require&password=***"},
        {"postgresql:///rhythm?host=/run/pg&password=pw&user=u", "postgresql:///rhythm?host=/run/pg&password=***&user=u"},
        {"postgresql://db:5432/x?user=a@b", "postgresql://db:5432/x?user=a@b"},
    };
    for (const auto& [address, shown] : cases) EXPECT_EQ(server::ShownAddress(address), shown) << address;
}

TEST(StoreAddress, PoolIsTheServersParameterAndOthersGoToTheLibrary) {
    auto parsed = server::ParsePostgresAddress("postgresql:///rhythm?host=/run/pg&pool=4&user=u");
    ASSERT_TRUE(parsed) << parsed.error().message;
    EXPECT_EQ(parsed.value().conninfo, "postgresql:///rhythm?host=/run/pg&user=u");
    EXPECT_EQ(parsed.value().poolSize, 4);
    parsed = server::ParsePostgresAddress("postgresql://db/rhythm?pool=2");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed.value().conninfo, "postgresql://db/rhythm");
    EXPECT_EQ(server::ParsePostgresAddress("postgresql://db/rhythm").value().poolSize, std::nullopt);
    for (const char* bad : {"postgresql://u:pw@db/r?pool=0", "postgresql://u:pw@db/r?pool=x", "postgresql://u:pw@db/r?pool="}) {
        const auto refused = server::ParsePostgresAddress(bad);
        ASSERT_FALSE(refused) << bad;
        EXPECT_NE(refused.error().message.find("pool="), std::string::npos) << refused.error().message;
        EXPECT_EQ(refused.error().message.find("pw@"), std::string::npos) << refused.error().message;
    }
}

TEST(StoreAddress, AFailedConnectionNamesTheDatabaseWithoutItsPassword) {
    const auto store = server::OpenStore("postgresql://rhythm:hunter2@/rhythm?host=/nonexistent-socket-folder&port=1");
    ASSERT_FALSE(store);
    EXPECT_EQ(store.error().message.find("hunter2"), std::string::npos) << store.error().message;
    EXPECT_NE(store.error().message.find("rhythm:***@"), std::string::npos) << store.error().message;
}

}  // namespace
