// The connection pool, transactions with retries, and migrations under an advisory lock.
#include "server/store/postgres_driver.h"

#include <chrono>
#include <thread>

#include "server/store/schema_steps.h"

namespace server {
namespace {

// How long a unit of work waits for a free connection before it fails as Busy.
constexpr auto kPoolWait = std::chrono::seconds(10);

}  // namespace

base::Result<std::unique_ptr<PostgresDriver>> PostgresDriver::Open(const std::string& conninfo, const std::string& shown,
                                                               PostgresOptions options) {
    if (options.poolSize < 1) options.poolSize = 1;
    if (options.busyAttempts < 1) options.busyAttempts = 1;
    std::unique_ptr<PostgresDriver> driver(new PostgresDriver(conninfo, options));
    auto c = driver->Acquire();
    if (!c.ok()) return base::Error{"store " + shown + ": " + c.message()};
    // The lock is the connection's until it is unlocked or the connection ends, so a server that dies
    // half-way frees it; each step is its own transaction, so a half-applied step is rolled back.
    // current_schema() is part of the key: databases shared by schemas migrate independently.
    if (auto locked = c.value()->Run("SELECT pg_advisory_lock(hashtext('rhythm-server schema ' || current_schema()))", {});
        !locked.ok())
        return base::Error{"store " + shown + ": migration lock: " + locked.message()};
    auto migrated = schema::Apply(*c.value(), "BEGIN", schema::ForPostgres);
    auto unlocked = c.value()->Run("SELECT pg_advisory_unlock(hashtext('rhythm-server schema ' || current_schema()))", {});
    driver->Release(std::move(c.value()));
    if (!migrated) return base::Error{"store " + shown + ": " + migrated.error().message};
    if (!unlocked.ok()) return base::Error{"store " + shown + ": migration lock: " + unlocked.message()};
    return driver;
}

StoreResult<std::unique_ptr<PgConnection>> PostgresDriver::Acquire() {
    std::unique_lock lock(mutex_);
    if (!released_.wait_for(lock, kPoolWait, [&] { return !idle_.empty() || open_ < options_.poolSize; }))
        return StoreResult<std::unique_ptr<PgConnection>>::Fail(StoreCode::Busy, "every store connection is in use");
    if (!idle_.empty()) {
        auto c = std::move(idle_.back());
        idle_.pop_back();
        return StoreResult<std::unique_ptr<PgConnection>>::Of(std::move(c));
    }
    ++open_;
    lock.unlock();
    auto c = PgConnection::Connect(conninfo_, options_.cacheStatements);
    if (!c.ok()) {
        lock.lock();
        --open_;
        released_.notify_one();
    }
    return c;
}

void PostgresDriver::Release(std::unique_ptr<PgConnection> c) {
    // A connection that lost its server, or is somehow still inside a transaction, is closed; the
    // next unit of work opens a fresh one.
    const bool lost = c && c->Lost();
    if (c && !c->Reusable()) c.reset();
    std::lock_guard lock(mutex_);
    if (c) idle_.push_back(std::move(c));
    else --open_;
    // A lost link most often means the server restarted, and then every idle connection is dead too.
    if (lost) {
        open_ -= static_cast<int>(idle_.size());
        idle_.clear();
    }
    released_.notify_all();
}

StoreStatus PostgresDriver::Once(TxMode mode, PgConnection& c, const std::function<StoreStatus(SqlConnection&)>& work) {
    if (mode == TxMode::Autocommit) return work(c);
    if (auto begun = c.Script("BEGIN"); !begun.ok()) return begun;
    StoreStatus status = work(c);
    if (status.ok()) {
        auto committed = c.Script("COMMIT");
        if (committed.ok()) return status;
        status = committed;
    }
    c.Script("ROLLBACK");
    return status;
}

StoreStatus PostgresDriver::Transact(TxMode mode, const std::function<StoreStatus(SqlConnection&)>& work) {
    StoreStatus status;
    for (int attempt = 1;; ++attempt) {
        auto c = Acquire();
        if (!c.ok()) return StoreStatus::Fail(c.code(), c.message());
        status = Once(mode, *c.value(), work);
        // A connection that was lost before it was used (the server restarted while it sat in the
        // pool) fails on BEGIN, before anything was sent: a fresh one may try again.
        const bool lostIdle = c.value()->Lost() && mode == TxMode::Write && status.message().rfind("BEGIN", 0) == 0;
        Release(std::move(c.value()));
        if (status.ok() || attempt >= options_.busyAttempts) return status;
        if (status.code() != StoreCode::Busy && !lostIdle) return status;
        // The other transaction of a deadlock usually ends within milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(5 * attempt * attempt));
    }
}

}  // namespace server
