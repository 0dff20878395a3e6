// A prepared SQLite statement with typed binding by position and column reads; values are always
// bound, never written into the SQL text. Empty text and zero ids can be bound as NULL for the
// unique sign-in keys, which allow many NULLs but no two equal values.
#pragma once

#include <sqlite3.h>

#include <string>
#include <string_view>

namespace server::sqlite {

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql) {
        rc_ = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, nullptr);
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    sqlite3_stmt* handle() const { return stmt_; }
    bool prepared() const { return rc_ == SQLITE_OK && stmt_ != nullptr; }

    Statement& Bind(long long v) { return Check(sqlite3_bind_int64(stmt_, ++index_, v)); }
    Statement& Bind(int v) { return Check(sqlite3_bind_int64(stmt_, ++index_, v)); }
    Statement& Bind(bool v) { return Check(sqlite3_bind_int64(stmt_, ++index_, v ? 1 : 0)); }
    Statement& Bind(const std::string& v) {
        return Check(sqlite3_bind_text(stmt_, ++index_, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    }
    Statement& BindOrNull(const std::string& v) {
        if (v.empty()) return Check(sqlite3_bind_null(stmt_, ++index_));
        return Bind(v);
    }
    Statement& BindOrNull(long long v) {
        if (v == 0) return Check(sqlite3_bind_null(stmt_, ++index_));
        return Bind(v);
    }

    // SQLITE_ROW, SQLITE_DONE or an error code (including a bind or prepare failure).
    int Step() {
        if (!prepared()) return rc_ == SQLITE_OK ? SQLITE_ERROR : rc_;
        if (rc_ != SQLITE_OK) return rc_;
        return sqlite3_step(stmt_);
    }

    long long Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(stmt_, column);
        if (!text) return {};
        return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
    }

private:
    Statement& Check(int rc) {
        if (rc != SQLITE_OK && rc_ == SQLITE_OK) rc_ = rc;
        return *this;
    }

    sqlite3_stmt* stmt_ = nullptr;
    int rc_ = SQLITE_OK;
    int index_ = 0;
};

}  // namespace server::sqlite
