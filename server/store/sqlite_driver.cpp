// SQLite statements, transactions and the mapping of SQLite result codes to store codes.
#include "server/store/sqlite_driver.h"

#include <sqlite3.h>

#include <chrono>
#include <string>
#include <unordered_map>
#include <thread>
#include <variant>

#include "server/store/schema_steps.h"

namespace server {
namespace {

// Extended result codes are on: only a unique or primary key violation is Duplicate (a NOT NULL or
// foreign key violation is a fault).
StoreCode CodeOf(int rc) {
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) return StoreCode::Duplicate;
    switch (rc & 0xFF) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return StoreCode::Busy;
        default: return StoreCode::Failed;
    }
}

// A statement of the connection's cache while one call uses it: reset and unbound afterwards, so the
// next call finds it as new (a failed step leaves nothing half-done behind either).
struct InUse {
    sqlite3_stmt* stmt = nullptr;
    ~InUse() {
        if (!stmt) return;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// Statements are prepared once per text and kept: preparing is most of the cost of the short
// statements the game rules run. The texts are the rules' own (a few hundred at most); past the
// bound a statement is prepared for its one call.
constexpr std::size_t kCachedStatements = 512;

// "$n" placeholders are bound by name, so their order in the text does not matter and one may appear
// more than once; integer columns read as numbers, everything else as text.
class SqliteConnection final : public SqlConnection {
public:
    explicit SqliteConnection(sqlite3* db) : db_(db) {}
    ~SqliteConnection() override {
        for (auto& [text, stmt] : cache_) sqlite3_finalize(stmt);
    }

    StoreResult<SqlRows> Run(std::string_view sql, const std::vector<SqlValue>& params) override {
        std::string text(sql);
        if (const auto cached = cache_.find(text); cached != cache_.end()) {
            InUse use{cached->second};
            return Execute(use.stmt, sql, params);
        }
        const bool keep = cache_.size() < kCachedStatements;
        sqlite3_stmt* stmt = nullptr;
        const int rc = sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()),
                                          keep ? SQLITE_PREPARE_PERSISTENT : 0, &stmt, nullptr);
        if (rc != SQLITE_OK || !stmt) {
            sqlite3_finalize(stmt);
            return Fail(sql, rc == SQLITE_OK ? SQLITE_ERROR : rc);
        }
        if (!keep) {
            auto result = Execute(stmt, sql, params);
            sqlite3_finalize(stmt);
            return result;
        }
        cache_.emplace(std::move(text), stmt);
        InUse use{stmt};
        return Execute(stmt, sql, params);
    }

private:
    StoreResult<SqlRows> Execute(sqlite3_stmt* stmt, std::string_view sql, const std::vector<SqlValue>& params) {
        for (std::size_t i = 0; i < params.size(); ++i) {
            const std::string name = "$" + std::to_string(i + 1);
            const int index = sqlite3_bind_parameter_index(stmt, name.c_str());
            if (index == 0)
                return StoreResult<SqlRows>::Fail(StoreCode::Failed, StatementHead(sql) + ": no placeholder " + name);
            int rc = SQLITE_OK;
            if (const auto* n = std::get_if<long long>(&params[i])) {
                rc = sqlite3_bind_int64(stmt, index, *n);
            } else if (const auto* t = std::get_if<std::string>(&params[i])) {
                rc = sqlite3_bind_text(stmt, index, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
            } else {
                rc = sqlite3_bind_null(stmt, index);
            }
            if (rc != SQLITE_OK) return Fail(sql, rc);
        }
        SqlRows out;
        // The difference of the total, not sqlite3_changes: that keeps the count of the last insert,
        // update or delete through statements that change no rows (CREATE, SELECT).
        const auto totalBefore = sqlite3_total_changes64(db_);
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const int columns = sqlite3_column_count(stmt);
            std::vector<SqlValue> row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                    case SQLITE_NULL: row.emplace_back(nullptr); break;
                    case SQLITE_INTEGER: row.emplace_back(static_cast<long long>(sqlite3_column_int64(stmt, c))); break;
                    default: {
                        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                        row.emplace_back(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
                    }
                }
            }
            out.rows.push_back(std::move(row));
        }
        // RETURNING rows come before the statement completes: only SQLITE_DONE makes the change final.
        if (rc != SQLITE_DONE) return Fail(sql, rc);
        out.changed = sqlite3_total_changes64(db_) - totalBefore;
        return StoreResult<SqlRows>::Of(std::move(out));
    }

public:
    StoreStatus Script(std::string_view sql) override {
        char* message = nullptr;
        const int rc = sqlite3_exec(db_, std::string(sql).c_str(), nullptr, nullptr, &message);
        if (rc == SQLITE_OK) return StoreOk();
        std::string why = StatementHead(sql) + ": " + (message ? message : sqlite3_errstr(rc));
        sqlite3_free(message);
        return StoreStatus::Fail(CodeOf(rc), std::move(why));
    }

private:
    StoreResult<SqlRows> Fail(std::string_view sql, int rc) {
        return StoreResult<SqlRows>::Fail(CodeOf(rc), StatementHead(sql) + ": " + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
    std::unordered_map<std::string, sqlite3_stmt*> cache_;
};

}  // namespace

SqliteDriver::SqliteDriver(sqlite3* db) : db_(db), connection_(std::make_unique<SqliteConnection>(db)) {}

SqliteDriver::~SqliteDriver() {
    connection_.reset();
    sqlite3_close(db_);
}

base::Result<std::unique_ptr<SqliteDriver>> SqliteDriver::Open(const std::string& path) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return base::Error{"store " + path + ": cannot open: " + why};
    }
    std::unique_ptr<SqliteDriver> driver(new SqliteDriver(db));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
        // Switching a new file to WAL needs it to itself, and a second server opening it at the same
        // moment is told "locked" at once, without the busy time-out: wait for it here.
        StoreStatus set = driver->connection_->Script(pragma);
        for (int waited = 0; set.code() == StoreCode::Busy && waited < 5000; waited += 20) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            set = driver->connection_->Script(pragma);
        }
        if (!set.ok()) return base::Error{"store " + path + ": " + set.message()};
    }
    // BEGIN IMMEDIATE holds the write lock from the version read to the version mark, so two servers
    // starting at once apply each step once.
    auto migrated = schema::Apply(*driver->connection_, "BEGIN IMMEDIATE", [](std::string_view step) { return std::string(step); });
    if (!migrated) return base::Error{"store " + path + ": " + migrated.error().message};
    return driver;
}

StoreStatus SqliteDriver::Transact(TxMode mode, const std::function<StoreStatus(SqlConnection&)>& work) {
    std::lock_guard lock(mutex_);
    if (mode == TxMode::Autocommit) return work(*connection_);
    if (auto begun = connection_->Script("BEGIN IMMEDIATE"); !begun.ok()) return begun;
    StoreStatus status = work(*connection_);
    if (status.ok()) {
        if (auto committed = connection_->Script("COMMIT"); !committed.ok()) status = committed;
        else return status;
    }
    connection_->Script("ROLLBACK");
    return status;
}

}  // namespace server
