// The SQL session of a player transaction behaves the same on both backends: values keep their kind,
// change counts and unique keys agree, a refusal rolls everything back, and concurrent transactions
// of one player lose no update. PostgreSQL alone: deadlocks are retried, messages quote no values.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "server/store/open_store.h"
#include "test_backends.h"

namespace {

using server::SqlRows;
using server::SqlSession;
using server::SqlValue;
using server::StoreCode;
using server::StoreOk;
using server::StoreStatus;

StoreStatus StatusOf(const server::StoreResult<SqlRows>& r) {
    return r.ok() ? StoreOk() : StoreStatus::Fail(r.code(), r.message());
}

long long NewPlayer(server::Store& store, const std::string& gameId) {
    server::NewPlayer p;
    p.gameId = gameId;
    p.loginType = 4;
    const auto created = store.CreatePlayer(p, {1, "", false, 100});
    EXPECT_TRUE(created.ok()) << created.message();
    return created.value().id;
}

long long GoldShoes(server::Store& store, long long id) {
    return store.FindPlayerById(id).value().value_or(server::PlayerRow{}).goods.goldShoes;
}

class SqlSessionTest : public test::BackendTest {};

TEST_P(SqlSessionTest, ValuesCountsAndKeysAgreeOnEveryBackend) {
    test::TestStore fresh(GetParam());
    struct Case {
        const char* sql;
        std::vector<SqlValue> params;
        StoreCode code;
        std::vector<std::vector<SqlValue>> rows;
        long long changed;
    };
    const std::vector<Case> cases = {
        {"CREATE TABLE scratch (n BIGINT NOT NULL, small INTEGER, t TEXT UNIQUE)", {}, StoreCode::Ok, {}, 0},
        {"INSERT INTO scratch (n, small, t) VALUES ($1, $2, $3)", {5000000000LL, 7LL, "a"}, StoreCode::Ok, {}, 1},
        {"INSERT INTO scratch (n, small, t) VALUES ($1, $2, $3)", {2LL, nullptr, nullptr}, StoreCode::Ok, {}, 1},
        {"INSERT INTO scratch (n, small, t) VALUES ($1, $2, $3)", {3LL, 1LL, "a"}, StoreCode::Duplicate, {}, 0},
        // Placeholders by number, in any order and more than once.
        {"SELECT t, small, n FROM scratch WHERE n >= $2 AND n <> $1 ORDER BY n", {-1LL, 0LL}, StoreCode::Ok,
         {{nullptr, nullptr, 2LL}, {std::string("a"), 7LL, 5000000000LL}}, 0},
        {"SELECT SUM(n), COUNT(*), MAX(small), COALESCE(MIN(t), $1) FROM scratch", {"none"}, StoreCode::Ok,
         {{5000000002LL, 2LL, 7LL, std::string("a")}}, 0},
        {"SELECT small < $1, small > $1 FROM scratch WHERE t = $2", {10LL, "a"}, StoreCode::Ok, {{1LL, 0LL}}, 0},
        {"UPDATE scratch SET small = COALESCE(small, 0) + $1", {1LL}, StoreCode::Ok, {}, 2},
        {"INSERT INTO scratch (n, small, t) VALUES ($1, $2, $3) ON CONFLICT (t) DO UPDATE SET small = excluded.small "
         "RETURNING small, n",
         {9LL, 40LL, "a"}, StoreCode::Ok, {{40LL, 5000000000LL}}, 1},
        {"DELETE FROM scratch WHERE n = $1 RETURNING n", {2LL}, StoreCode::Ok, {{2LL}}, 1},
        {"SELECT n FROM scratch WHERE t = $1", {"absent"}, StoreCode::Ok, {}, 0},
        {"SELECT no_such_column FROM scratch", {}, StoreCode::Failed, {}, 0},
    };
    // Each case in a transaction of its own, so that a failure does not spoil the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        server::StoreResult<SqlRows> got;
        fresh.store().WithPlayer(0, [&](SqlSession& s) {
            got = s.Run(c.sql, c.params);
            return StatusOf(got);
        });
        ASSERT_EQ(got.code(), c.code) << got.message();
        if (!got.ok()) {
            EXPECT_NE(got.message().find(std::string(c.sql).substr(0, 6)), std::string::npos) << got.message();
            continue;
        }
        EXPECT_EQ(got.value().rows, c.rows);
        EXPECT_EQ(got.value().changed, c.changed);
    }
}

TEST_P(SqlSessionTest, ARefusalRollsBackAndAnAnswerCommits) {
    test::TestStore fresh(GetParam());
    server::Store& store = fresh.store();
    const long long id = NewPlayer(store, "p1");
    auto pay = [&](StoreCode outcome) {
        return store.WithPlayer(id, [&](SqlSession& s) {
            if (auto r = s.Run("UPDATE player SET gold_shoes = gold_shoes + $1 WHERE id = $2", {5LL, id}); !r.ok())
                return StatusOf(r);
            if (auto r = s.Run("INSERT INTO config (key, value) VALUES ($1, $2)", {"paid", "yes"}); !r.ok()) return StatusOf(r);
            return outcome == StoreCode::Ok ? StoreOk() : StoreStatus::Fail(outcome, "refused");
        });
    };
    EXPECT_EQ(pay(StoreCode::NotFound).code(), StoreCode::NotFound);
    EXPECT_EQ(GoldShoes(store, id), 0);
    EXPECT_EQ(store.GetConfig("paid").value(), std::nullopt);
    EXPECT_TRUE(pay(StoreCode::Ok).ok());
    EXPECT_EQ(GoldShoes(store, id), 5);
    // The second insert of the key fails inside the work: that status comes back and the update
    // before it is rolled back too.
    EXPECT_EQ(pay(StoreCode::Ok).code(), StoreCode::Duplicate);
    EXPECT_EQ(GoldShoes(store, id), 5);
}

TEST_P(SqlSessionTest, ConcurrentTransactionsOfOnePlayerLoseNoUpdate) {
    test::TestStore fresh(GetParam());
    // Fewer connections than threads: the pool makes the others wait.
    auto opened = server::OpenStore(fresh.address(), 3);
    ASSERT_TRUE(opened) << opened.error().message;
    server::Store& store = *opened.value();
    const long long one = NewPlayer(store, "p1");
    const long long other = NewPlayer(store, "p2");
    constexpr int kThreads = 8, kEach = 20;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const long long id = t % 4 == 3 ? other : one;
            for (int i = 0; i < kEach; ++i) {
                // Read, then write what was read plus one: without the player's lock two transactions
                // would read the same value and one increment would be lost.
                const StoreStatus done = store.WithPlayer(id, [&](SqlSession& s) {
                    const auto read = s.Run("SELECT gold_shoes FROM player WHERE id = $1", {id});
                    if (!read.ok() || read.value().empty()) return StatusOf(read);
                    return StatusOf(s.Run("UPDATE player SET gold_shoes = $1 WHERE id = $2", {read.value().Int(0, 0) + 1, id}));
                });
                if (!done.ok()) ++failures;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(GoldShoes(store, one), 6 * kEach);
    EXPECT_EQ(GoldShoes(store, other), 2 * kEach);
}

RHYTHM_ON_EVERY_BACKEND(SqlSessionTest);

class PostgresSessionTest : public test::BackendTest {};

TEST_P(PostgresSessionTest, ADeadlockIsRetriedUntilBothTransactionsCommit) {
    test::TestStore fresh(GetParam());
    server::Store& store = fresh.store();
    const long long a = NewPlayer(store, "pa");
    const long long b = NewPlayer(store, "pb");
    std::atomic<int> holding{0}, runs{0};
    // Each transaction holds its own player and then reaches for the other's: the server ends one as
    // a deadlock victim, which runs again after the other commits.
    auto cross = [&](long long mine, long long theirs) {
        return store.WithPlayer(mine, [&, mine, theirs](SqlSession& s) {
            const int run = ++runs;
            if (run <= 2) {
                ++holding;
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                while (holding.load() < 2 && std::chrono::steady_clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (auto r = s.Run("SELECT id FROM player WHERE id = $1 FOR UPDATE", {theirs}); !r.ok()) return StatusOf(r);
            return StatusOf(s.Run("UPDATE player SET gold_shoes = gold_shoes + 1 WHERE id = $1", {mine}));
        });
    };
    StoreStatus first, second;
    std::thread t1([&] { first = cross(a, b); });
    std::thread t2([&] { second = cross(b, a); });
    t1.join();
    t2.join();
    EXPECT_TRUE(first.ok()) << first.message();
    EXPECT_TRUE(second.ok()) << second.message();
    EXPECT_EQ(runs.load(), 3) << "one victim, run once more";
    EXPECT_EQ(GoldShoes(store, a) + GoldShoes(store, b), 2);
}

TEST_P(PostgresSessionTest, MessagesNameTheStatementButNeverItsValues) {
    test::TestStore fresh(GetParam());
    server::StoreResult<SqlRows> got;
    fresh.store().WithPlayer(0, [&](SqlSession& s) {
        got = s.Run("SELECT CAST($1 AS BIGINT)", {"secret-value-17"});
        return StatusOf(got);
    });
    EXPECT_EQ(got.code(), StoreCode::Failed);
    EXPECT_EQ(got.message().find("secret-value-17"), std::string::npos) << got.message();
    EXPECT_NE(got.message().find("SELECT CAST"), std::string::npos) << got.message();
}

INSTANTIATE_TEST_SUITE_P(, PostgresSessionTest, ::testing::Values(test::Backend::Postgres), test::BackendTestName);

}  // namespace
