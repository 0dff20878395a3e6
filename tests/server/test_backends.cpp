// Fresh stores per test: a temporary SQLite file, or a PostgreSQL schema of its own on the database
// that RHYTHM_TEST_POSTGRES names (its search_path is part of the store address, so every pooled
// connection and every second store lands in it).
#include "test_backends.h"

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <stdexcept>

#include "server/store/open_store.h"

namespace test {
namespace {

const char* PostgresUri() {
    const char* uri = std::getenv("RHYTHM_TEST_POSTGRES");
    return uri && *uri ? uri : nullptr;
}

// One statement on an administrative connection to the test database.
void RunAdmin(const std::string& sql) {
    PGconn* conn = PQconnectdb(PostgresUri());
    const bool connected = PQstatus(conn) == CONNECTION_OK;
    // Dropping a schema tells of every table it drops; libpq would print that.
    if (connected) PQsetNoticeProcessor(conn, [](void*, const char*) {}, nullptr);
    std::string why = connected ? "" : PQerrorMessage(conn);
    if (connected) {
        PGresult* result = PQexec(conn, sql.c_str());
        if (PQresultStatus(result) != PGRES_COMMAND_OK) why = PQresultErrorMessage(result);
        PQclear(result);
    }
    PQfinish(conn);
    if (!why.empty()) throw std::runtime_error("RHYTHM_TEST_POSTGRES: " + sql + ": " + why);
}

std::string UniqueName() {
    static std::atomic<int> counter{0};
    std::random_device random;
    return std::to_string(getpid()) + "_" + std::to_string(counter++) + "_" + std::to_string(random() % 100000);
}

std::string WithOption(const std::string& uri, const std::string& option) {
    return uri + (uri.find('?') == std::string::npos ? "?" : "&") + option;
}

}  // namespace

std::string BackendName(Backend backend) { return backend == Backend::Sqlite ? "sqlite" : "postgres"; }

std::string BackendTestName(const ::testing::TestParamInfo<Backend>& info) { return BackendName(info.param); }

std::vector<Backend> AllBackends() { return {Backend::Sqlite, Backend::Postgres}; }

bool BackendAvailable(Backend backend, std::string* why) {
    if (backend == Backend::Sqlite || PostgresUri()) return true;
    if (why) *why = "RHYTHM_TEST_POSTGRES is not set (scripts/postgres start gives a test database)";
    return false;
}

TestStore::TestStore(Backend backend, Start start) : backend_(backend) {
    if (backend == Backend::Sqlite) {
        std::string pattern = (std::filesystem::temp_directory_path() / "rhythm-store-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        folder_ = pattern;
        address_ = "sqlite:" + (std::filesystem::path(folder_) / "store.sqlite").string();
    } else {
        if (!PostgresUri()) throw std::runtime_error("RHYTHM_TEST_POSTGRES is not set");
        schema_ = "test_" + UniqueName();
        RunAdmin("CREATE SCHEMA " + schema_);
        address_ = WithOption(PostgresUri(), "options=-csearch_path%3D" + schema_);
    }
    if (start == Start::Empty) return;
    auto opened = server::OpenStore(address_);
    if (!opened) {
        Remove();
        throw std::runtime_error(opened.error().message);
    }
    store_ = std::move(opened.value());
}

TestStore::~TestStore() { Remove(); }

void TestStore::Remove() {
    store_.reset();
    if (!folder_.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        folder_.clear();
    }
    if (!schema_.empty()) {
        try {
            RunAdmin("DROP SCHEMA " + schema_ + " CASCADE");
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        schema_.clear();
    }
}

std::unique_ptr<server::Store> TestStore::OpenAgain() const {
    auto opened = server::OpenStore(address_);
    if (!opened) throw std::runtime_error(opened.error().message);
    return std::move(opened.value());
}

}  // namespace test
