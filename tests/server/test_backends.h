// The store backends a server test runs on, and a fresh empty store per test.
//
// Every server suite runs once per backend: SQLite always, PostgreSQL when RHYTHM_TEST_POSTGRES holds
// a libpq URI (scripts/test starts a throwaway cluster and sets it; by hand:
// `eval "$(scripts/postgres start)"`). Without it the PostgreSQL cases are listed and skipped, so the
// list of tests does not depend on the environment the build ran in.
//
//   class ShopTest : public test::BackendTest {};          // a value-parameterised suite
//   TEST_P(ShopTest, BuysOnce) {
//       test::TestServer server(test::TestSettings(), GetParam());   // a whole server, fresh store
//       ...
//   }
//   RHYTHM_ON_EVERY_BACKEND(ShopTest);                      // ShopTest.BuysOnce/sqlite, .../postgres
//
//   TEST_P(LedgerTest, Adds) {
//       test::TestStore fresh(GetParam());                  // only the store: fresh.store()
//       ...
//   }
//
// A suite that overrides SetUp calls BackendTest::SetUp() first and returns when IsSkipped().
// Each TestStore is its own empty, migrated database (SQLite: a file in a temporary folder;
// PostgreSQL: a schema of its own, dropped at the end), so tests may run in parallel.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "server/store/store.h"

namespace test {

enum class Backend { Sqlite, Postgres };

// "sqlite" or "postgres": the suffix of the test names.
std::string BackendName(Backend backend);
inline void PrintTo(Backend backend, std::ostream* out) { *out << BackendName(backend); }
std::string BackendTestName(const ::testing::TestParamInfo<Backend>& info);

// Every backend, in a fixed order (PostgreSQL too when it is not available: those cases skip).
std::vector<Backend> AllBackends();
// Whether this run can use the backend; when not, `why` says what is missing.
bool BackendAvailable(Backend backend, std::string* why = nullptr);

class BackendTest : public ::testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        std::string why;
        if (!BackendAvailable(GetParam(), &why)) GTEST_SKIP() << why;
    }
};

// A fresh, migrated, empty store of one backend, removed when the object ends. Throws
// std::runtime_error when it cannot be made.
class TestStore {
public:
    enum class Start { Migrated, Empty };
    // Empty: the database exists but nothing was opened on it yet (no tables, store() unusable), for
    // tests of opening and migrating.
    explicit TestStore(Backend backend, Start start = Start::Migrated);
    ~TestStore();
    TestStore(const TestStore&) = delete;
    TestStore& operator=(const TestStore&) = delete;

    Backend backend() const { return backend_; }
    server::Store& store() { return *store_; }
    // The --store address of this database ("sqlite:PATH" or a postgresql:// URI), for a second
    // store or a server process on the same data.
    const std::string& address() const { return address_; }
    // Opens another store on the same database, as a second server process would.
    std::unique_ptr<server::Store> OpenAgain() const;

private:
    void Remove();

    Backend backend_;
    std::string address_;
    std::string folder_;  // SQLite: the temporary folder
    std::string schema_;  // PostgreSQL: the schema of this test
    std::unique_ptr<server::Store> store_;
};

}  // namespace test

#define RHYTHM_ON_EVERY_BACKEND(Suite) \
    INSTANTIATE_TEST_SUITE_P(, Suite, ::testing::ValuesIn(::test::AllBackends()), ::test::BackendTestName)
