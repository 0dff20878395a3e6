// SQLite store: statements, transactions and the mapping of SQLite result codes to store codes.
#include "server/store/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <variant>

#include "server/store/sqlite_schema.h"
#include "server/store/sqlite_statement.h"

namespace server {
namespace {

using sqlite::Statement;

// Keeps players, sessions, accounts, push registrations, coupons and events in a SQLite database
// over one connection. Open configures that connection and brings the schema up to date before
// handing the store out. The data operations then lock mutex_, run one statement or a Transaction
// of several, and translate SQLite's result code into a store code. Rows are read by column
// position, so a column list and the function that reads it must change together. Statements and
// transactions are locals declared after the lock, so an early return finalises and rolls back
// while the mutex is still held.
StoreCode CodeOf(int rc) {
    // The low byte is the primary result code, so extended codes land in the same cases: 2067 (a
    // UNIQUE violation) & 0xFF is 19, SQLITE_CONSTRAINT.
    switch (rc & 0xFF) {
        case SQLITE_CONSTRAINT: return StoreCode::Duplicate;
        case SQLITE_BUSY:
        case SQLITE_LOCKED: return StoreCode::Busy;
        default: return StoreCode::Failed;
    }
}

// Call it straight after the failing SQLite call: sqlite3_errmsg describes the connection's latest
// call, so another one in between would replace the text. In a return statement it runs before the
// locals are destroyed, hence before a Transaction's ROLLBACK.
template <class T>
StoreResult<T> Failure(sqlite3* db, int rc) {
    return StoreResult<T>::Fail(CodeOf(rc), sqlite3_errmsg(db));
}

// BEGIN IMMEDIATE takes the write lock up front, so a transaction never fails half-way on a lock
// upgrade; an uncommitted transaction rolls back when it goes out of scope.
class Transaction {
public:
    // A constructor cannot return the result code, so it is kept in rc_; callers must check
    // begun() before running anything, or their statements would each commit on their own.
    explicit Transaction(sqlite3* db) : db_(db) { rc_ = Exec("BEGIN IMMEDIATE"); }
    ~Transaction() {
        // If BEGIN failed there is nothing to roll back, and after a successful COMMIT the
        // transaction is already closed.
        if (rc_ == SQLITE_OK && !done_) Exec("ROLLBACK");
    }
    int begun() const { return rc_; }
    // A failed COMMIT, for instance on SQLITE_BUSY, can leave the transaction open. done_ then
    // stays false and the destructor rolls it back.
    int Commit() {
        const int rc = Exec("COMMIT");
        if (rc == SQLITE_OK) done_ = true;
        return rc;
    }

private:
    int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }
    sqlite3* db_;
    int rc_ = SQLITE_OK;
    bool done_ = false;
};

// The order of these columns is the index order PlayerFrom reads, so add new ones at the end and
// in both places. The text stops after WHERE; callers append a condition with its placeholder.
constexpr const char* kPlayerColumns =
    "SELECT id, game_id, login_type, zeb_email, zeb_member_no, google_user_id, guest_device_uuid, country, nickname, "
    "nick_uid, gold_shoes, shoes, rainbow_shoes, pp, total_exp, attendance_count, last_attendance_day, created_at, "
    "last_login_at, prev_login_at, portrait FROM player WHERE ";

// The statement must be standing on a row of kPlayerColumns. NULL columns come back as empty text
// or 0, which reverses BindOrNull: an absent email stored as NULL is read as "".
PlayerRow PlayerFrom(const Statement& s) {
    PlayerRow p;
    p.id = s.Int(0);
    p.gameId = s.Text(1);
    p.loginType = static_cast<int>(s.Int(2));
    p.zebEmail = s.Text(3);
    p.zebMemberNo = s.Int(4);
    p.googleUserId = s.Text(5);
    p.guestDeviceUuid = s.Text(6);
    p.country = static_cast<int>(s.Int(7));
    p.nickname = s.Text(8);
    p.nickUid = s.Text(9);
    // Filled by position from columns 10 to 13: gold_shoes, shoes, rainbow_shoes, pp. Reordering
    // either side would swap balances without a compile error.
    p.goods = {static_cast<int>(s.Int(10)), static_cast<int>(s.Int(11)), static_cast<int>(s.Int(12)),
               static_cast<int>(s.Int(13))};
    p.totalExp = static_cast<int>(s.Int(14));
    p.attendanceCount = static_cast<int>(s.Int(15));
    p.lastAttendanceDay = s.Text(16);
    p.createdAt = s.Int(17);
    p.lastLoginAt = s.Int(18);
    p.prevLoginAt = s.Int(19);
    p.portrait = s.Int(20) != 0;
    return p;
}

// Expects member_no, email, password_hash, country, disabled, created_at in that order;
// CreateAccount's RETURNING list and FindAccount's SELECT both keep to it.
AccountRow AccountFrom(const Statement& s) {
    return AccountRow{s.Int(0), s.Text(1), s.Text(2), static_cast<int>(s.Int(3)), s.Int(4) != 0, s.Int(5)};
}

// The statements of one transaction: "$n" placeholders are bound by name, so their order in the text
// does not matter; integer columns read as numbers, everything else as text.
class SqliteSession final : public SqlSession {
public:
    // Borrows the connection and opens no transaction itself: WithPlayer begins, commits or rolls
    // back around it.
    explicit SqliteSession(sqlite3* db) : db_(db) {}

    // Prepares, binds, reads all rows into memory and finalises within the call, so no statement
    // is left open when WithPlayer commits.
    StoreResult<SqlRows> Run(std::string_view sql, const std::vector<SqlValue>& params) override {
        Statement s(db_, sql);
        if (!s.prepared()) return Fail(sql, sqlite3_errcode(db_));
        sqlite3_stmt* stmt = s.handle();
        for (std::size_t i = 0; i < params.size(); ++i) {
            // Parameters count from 0 and placeholders from 1: params[0] goes to "$1", params[1]
            // to "$2".
            const std::string name = "$" + std::to_string(i + 1);
            const int index = sqlite3_bind_parameter_index(stmt, name.c_str());
            // A parameter the text does not mention is an error, not ignored. The reverse is not
            // checked here: a placeholder with no parameter stays unbound, which SQLite treats as
            // NULL.
            if (index == 0) return StoreResult<SqlRows>::Fail(StoreCode::Failed, Head(sql) + ": no placeholder " + name);
            int rc = SQLITE_OK;
            if (const auto* n = std::get_if<long long>(&params[i])) {
                rc = sqlite3_bind_int64(stmt, index, *n);
            } else if (const auto* t = std::get_if<std::string>(&params[i])) {
                // SQLITE_TRANSIENT makes SQLite take its own copy of the text, so the binding does
                // not depend on the lifetime of params.
                rc = sqlite3_bind_text(stmt, index, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
            } else {
                rc = sqlite3_bind_null(stmt, index);
            }
            if (rc != SQLITE_OK) return Fail(sql, rc);
        }
        SqlRows out;
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const int columns = sqlite3_column_count(stmt);
            std::vector<SqlValue> row;
            row.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                    // NULL is kept as its own value, so callers can tell it from 0 and from empty
                    // text.
                    case SQLITE_NULL: row.emplace_back(nullptr); break;
                    case SQLITE_INTEGER: row.emplace_back(static_cast<long long>(sqlite3_column_int64(stmt, c))); break;
                    default: row.emplace_back(s.Text(c)); break;
                }
            }
            out.rows.push_back(std::move(row));
        }
        // The loop ends on any code but SQLITE_ROW. Only SQLITE_DONE means the statement finished;
        // otherwise the rows gathered so far are dropped and the error is returned.
        if (rc != SQLITE_DONE) return Fail(sql, rc);
        // sqlite3_changes keeps the count of the last insert, update or delete, so a SELECT run
        // after an UPDATE of 3 rows would report 3 without the read-only test.
        out.changed = sqlite3_stmt_readonly(stmt) ? 0 : sqlite3_changes(db_);
        return StoreResult<SqlRows>::Of(std::move(out));
    }

private:
    // The first 40 bytes are enough to recognise the statement in an error message; parameter
    // values are not included.
    static std::string Head(std::string_view sql) { return std::string(sql.substr(0, std::min<std::size_t>(sql.size(), 40))); }
    StoreResult<SqlRows> Fail(std::string_view sql, int rc) {
        return StoreResult<SqlRows>::Fail(CodeOf(rc), Head(sql) + ": " + sqlite3_errmsg(db_));
    }
    sqlite3* db_;
};

// For statements whose rows nobody needs. It does not look at how many rows changed, so an UPDATE
// that matches nothing is still a success.
StoreStatus Done(sqlite3* db, int rc) {
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return StoreOk();
    return Failure<Nothing>(db, rc);
}

}  // namespace

Expected<std::unique_ptr<SqliteStore>> SqliteStore::Open(const std::string& path) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                   nullptr);
    if (rc != SQLITE_OK) {
        // A failed open normally still yields a handle, which holds the message and must be
        // closed; it is null only when SQLite could not allocate one. The text is copied before
        // the close frees it.
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return Unexpected("store " + path + ": cannot open: " + why);
    }
    // From here the store owns the connection, so the error returns below close it through the
    // destructor.
    std::unique_ptr<SqliteStore> store(new SqliteStore(db));
    sqlite3_busy_timeout(db, 5000);
    // These run before Migrate because SQLite ignores a foreign_keys change inside a transaction.
    // Foreign keys and the synchronous level belong to the connection and must be set at every
    // open.
    for (const char* pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", "PRAGMA foreign_keys=ON"}) {
        if (sqlite3_exec(db, pragma, nullptr, nullptr, nullptr) != SQLITE_OK)
            return Unexpected("store " + path + ": " + pragma + ": " + sqlite3_errmsg(db));
    }
    if (auto migrated = store->Migrate(); !migrated) return Unexpected("store " + path + ": " + migrated.error());
    return store;
}

// sqlite3_close refuses a connection with unfinalised statements; here each Statement is a local
// of the call that made it, so none is left.
SqliteStore::~SqliteStore() { sqlite3_close(db_); }

// Applies one step per pass, each in its own transaction with its version mark, so a failure keeps
// the earlier steps and leaves no trace of the failed one. With 3 steps and version 1 stored, the
// passes run steps[1] and mark 2, run steps[2] and mark 3, then find nothing to do.
Expected<void> SqliteStore::Migrate() {
    std::lock_guard lock(mutex_);
    if (sqlite3_exec(db_, "CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)", nullptr, nullptr,
                     nullptr) != SQLITE_OK)
        return Unexpected(std::string("schema_version: ") + sqlite3_errmsg(db_));
    const auto steps = sqlite::Migrations();
    for (;;) {
        // The version is read again under the write lock on every pass, so a second process
        // starting at the same time sees the step as done and does not repeat it.
        Transaction tx(db_);
        if (tx.begun() != SQLITE_OK) return Unexpected(std::string("migration: ") + sqlite3_errmsg(db_));
        long long version = 0;
        {
            // Each step inserts a row, so the highest one is the current version; an empty table
            // counts as 0.
            Statement read(db_, "SELECT COALESCE(MAX(version), 0) FROM schema_version");
            if (read.Step() != SQLITE_ROW) return Unexpected(std::string("migration: ") + sqlite3_errmsg(db_));
            version = read.Int(0);
        }
        // A database already migrated by a newer server is refused rather than used with a schema
        // this code does not know.
        if (version > static_cast<long long>(steps.size()))
            return Unexpected("schema version " + std::to_string(version) + " is newer than this server");
        // Leaving without a commit rolls back a transaction that has changed nothing.
        if (version == static_cast<long long>(steps.size())) return {};
        // The stored version equals the number of steps applied, so it is also the index of the
        // next one. The copy supplies the terminating zero that sqlite3_exec needs and a
        // string_view does not promise.
        const std::string step(steps[static_cast<size_t>(version)]);
        char* message = nullptr;
        if (sqlite3_exec(db_, step.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // Copied before sqlite3_free releases the buffer.
            std::string why = message ? message : "failed";
            sqlite3_free(message);
            return Unexpected("migration " + std::to_string(version + 1) + ": " + why);
        }
        Statement mark(db_, "INSERT INTO schema_version (version) VALUES (?)");
        mark.Bind(version + 1);
        // The commit is tried only once the mark is written, so a step and its version become
        // visible together or not at all.
        if (mark.Step() != SQLITE_DONE || tx.Commit() != SQLITE_OK)
            return Unexpected("migration " + std::to_string(version + 1) + ": " + sqlite3_errmsg(db_));
    }
}

// A missing key is a success holding nullopt; only a database error is a failure.
StoreResult<std::optional<std::string>> SqliteStore::GetConfig(const std::string& key) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT value FROM config WHERE key = ?");
    s.Bind(key);
    const int rc = s.Step();
    if (rc == SQLITE_ROW) return StoreResult<std::optional<std::string>>::Of(s.Text(0));
    if (rc == SQLITE_DONE) return StoreResult<std::optional<std::string>>::Of(std::nullopt);
    return Failure<std::optional<std::string>>(db_, rc);
}

StoreStatus SqliteStore::SetConfig(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    // Insert and overwrite are one statement, so no separate existence check is needed and setting
    // a key twice keeps the later value.
    Statement s(db_, "INSERT INTO config (key, value) VALUES (?, ?) ON CONFLICT (key) DO UPDATE SET value = excluded.value");
    s.Bind(key).Bind(value);
    return Done(db_, s.Step());
}

// Shared by the public lookups: where is a literal condition with one placeholder, and bind
// supplies its value. The condition is pasted into the SQL text, so it must never carry input. At
// most one row is read, which suffices because the columns searched are unique.
template <class Bind>
StoreResult<std::optional<PlayerRow>> SqliteStore::FindPlayerWhere(const char* where, Bind bind) {
    std::lock_guard lock(mutex_);
    Statement s(db_, std::string(kPlayerColumns) + where);
    bind(s);
    const int rc = s.Step();
    if (rc == SQLITE_ROW) return StoreResult<std::optional<PlayerRow>>::Of(PlayerFrom(s));
    if (rc == SQLITE_DONE) return StoreResult<std::optional<PlayerRow>>::Of(std::nullopt);
    return Failure<std::optional<PlayerRow>>(db_, rc);
}

// Takes no lock, because its callers already hold mutex_; calling FindPlayerById there would lock
// it a second time. It runs inside their open transaction and so sees their uncommitted changes.
StoreResult<std::optional<PlayerRow>> SqliteStore::ReadPlayer(long long id) {
    Statement s(db_, std::string(kPlayerColumns) + "id = ?");
    s.Bind(id);
    const int rc = s.Step();
    if (rc == SQLITE_ROW) return StoreResult<std::optional<PlayerRow>>::Of(PlayerFrom(s));
    if (rc == SQLITE_DONE) return StoreResult<std::optional<PlayerRow>>::Of(std::nullopt);
    return Failure<std::optional<PlayerRow>>(db_, rc);
}

StoreResult<std::optional<PlayerRow>> SqliteStore::FindPlayerById(long long id) {
    return FindPlayerWhere("id = ?", [&](Statement& s) { s.Bind(id); });
}
StoreResult<std::optional<PlayerRow>> SqliteStore::FindPlayerByGameId(const std::string& gameId) {
    return FindPlayerWhere("game_id = ?", [&](Statement& s) { s.Bind(gameId); });
}
StoreResult<std::optional<PlayerRow>> SqliteStore::FindPlayerByEmail(const std::string& email) {
    return FindPlayerWhere("zeb_email = ?", [&](Statement& s) { s.Bind(email); });
}
StoreResult<std::optional<PlayerRow>> SqliteStore::FindPlayerByMemberNo(long long memberNo) {
    return FindPlayerWhere("zeb_member_no = ?", [&](Statement& s) { s.Bind(memberNo); });
}
StoreResult<std::optional<PlayerRow>> SqliteStore::FindPlayerByGoogleId(const std::string& userId) {
    return FindPlayerWhere("google_user_id = ?", [&](Statement& s) { s.Bind(userId); });
}

// The player and its first session are written in one transaction, so neither exists without the
// other. A sign-in key already in use breaks a unique column and comes back as Duplicate.
StoreResult<PlayerRow> SqliteStore::CreatePlayer(const NewPlayer& p, const SessionGrant& session) {
    std::lock_guard lock(mutex_);
    Transaction tx(db_);
    if (tx.begun() != SQLITE_OK) return Failure<PlayerRow>(db_, tx.begun());
    long long id = 0;
    {
        Statement s(db_,
                    "INSERT INTO player (game_id, login_type, zeb_email, zeb_member_no, google_user_id, guest_device_uuid, "
                    "country, gold_shoes, shoes, rainbow_shoes, pp, created_at, last_login_at, prev_login_at, portrait) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id");
        // An absent email, member number or Google id is stored as NULL, since a UNIQUE column
        // would accept only one empty text or 0 but allows many NULLs.
        s.Bind(p.gameId).Bind(p.loginType).BindOrNull(p.zebEmail).BindOrNull(p.zebMemberNo).BindOrNull(p.googleUserId);
        s.Bind(p.guestDeviceUuid).Bind(p.country).Bind(p.goods.goldShoes).Bind(p.goods.shoes).Bind(p.goods.rainbowShoes);
        // The creation, last and previous login times all start at the same moment, so a new
        // player has no gap between logins.
        s.Bind(p.goods.pp).Bind(session.now).Bind(session.now).Bind(session.now).Bind(p.portrait);
        const int rc = s.Step();
        if (rc != SQLITE_ROW) return Failure<PlayerRow>(db_, rc);
        // The block ends here to finalise the INSERT: SQLite refuses COMMIT while a writing
        // statement is still in progress, and this one has been stepped only to its first row.
        id = s.Int(0);
    }
    {
        Statement s(db_, "INSERT INTO session (player_id, skey, issued_at, last_seen_at, device_uuid) VALUES (?, ?, ?, ?, ?)");
        s.Bind(id).Bind(session.skey).Bind(session.now).Bind(session.now).Bind(session.deviceUuid);
        if (const int rc = s.Step(); rc != SQLITE_DONE) return Failure<PlayerRow>(db_, rc);
    }
    // Read back rather than built from the input, so the result includes the table's defaults,
    // such as the empty nickname and zero total_exp.
    auto row = ReadPlayer(id);
    if (!row.ok() || !row.value) return StoreResult<PlayerRow>::Fail(StoreCode::Failed, "player vanished");
    if (const int rc = tx.Commit(); rc != SQLITE_OK) return Failure<PlayerRow>(db_, rc);
    return StoreResult<PlayerRow>::Of(*row.value);
}

// Moves the login times, replaces the session and returns the updated player, all in one
// transaction.
StoreResult<PlayerRow> SqliteStore::RecordLogin(long long playerId, const SessionGrant& session) {
    std::lock_guard lock(mutex_);
    Transaction tx(db_);
    if (tx.begun() != SQLITE_OK) return Failure<PlayerRow>(db_, tx.begun());
    {
        // The right-hand sides use the row's old values: with last_login_at 1000 and a login at
        // 1500, prev_login_at becomes 1000 and last_login_at 1500.
        Statement s(db_, "UPDATE player SET prev_login_at = last_login_at, last_login_at = ?, portrait = ? WHERE id = ?");
        s.Bind(session.now).Bind(session.portrait).Bind(playerId);
        if (const int rc = s.Step(); rc != SQLITE_DONE) return Failure<PlayerRow>(db_, rc);
    }
    {
        // player_id is the primary key of session, so a player has one session at most and a new
        // login overwrites the previous key and device.
        Statement s(db_,
                    "INSERT INTO session (player_id, skey, issued_at, last_seen_at, device_uuid) VALUES (?, ?, ?, ?, ?) "
                    "ON CONFLICT (player_id) DO UPDATE SET skey = excluded.skey, issued_at = excluded.issued_at, "
                    "last_seen_at = excluded.last_seen_at, device_uuid = excluded.device_uuid");
        s.Bind(playerId).Bind(session.skey).Bind(session.now).Bind(session.now).Bind(session.deviceUuid);
        if (const int rc = s.Step(); rc != SQLITE_DONE) return Failure<PlayerRow>(db_, rc);
    }
    auto row = ReadPlayer(playerId);
    if (!row.ok()) return Forward<PlayerRow>(row);
    if (!row.value) return StoreResult<PlayerRow>::Fail(StoreCode::NotFound);
    if (const int rc = tx.Commit(); rc != SQLITE_OK) return Failure<PlayerRow>(db_, rc);
    return StoreResult<PlayerRow>::Of(*row.value);
}

StoreResult<std::optional<SessionRow>> SqliteStore::FindSession(long long playerId) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT player_id, skey, issued_at, last_seen_at, device_uuid FROM session WHERE player_id = ?");
    s.Bind(playerId);
    const int rc = s.Step();
    if (rc == SQLITE_ROW)
        return StoreResult<std::optional<SessionRow>>::Of(
            SessionRow{s.Int(0), static_cast<int>(s.Int(1)), s.Int(2), s.Int(3), s.Text(4)});
    if (rc == SQLITE_DONE) return StoreResult<std::optional<SessionRow>>::Of(std::nullopt);
    return Failure<std::optional<SessionRow>>(db_, rc);
}

// Moves last_seen_at only; issued_at stays. A player without a session is not an error: no row
// matches and the result is still a success.
StoreStatus SqliteStore::TouchSession(long long playerId, long long now) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "UPDATE session SET last_seen_at = ? WHERE player_id = ?");
    s.Bind(now).Bind(playerId);
    return Done(db_, s.Step());
}

// Sets a nickname only while the stored one is empty. If another player has the same nickname_key,
// the unique column rejects the update and the caller gets Duplicate.
StoreStatus SqliteStore::SetNickname(long long playerId, const std::string& nickname, const std::string& nicknameKey,
                                     const std::string& nickUid) {
    std::lock_guard lock(mutex_);
    Transaction tx(db_);
    if (tx.begun() != SQLITE_OK) return Failure<Nothing>(db_, tx.begun());
    Statement s(db_, "UPDATE player SET nickname = ?, nickname_key = ?, nick_uid = ? WHERE id = ? AND nickname = ''");
    s.Bind(nickname).Bind(nicknameKey).Bind(nickUid).Bind(playerId);
    if (const int rc = s.Step(); rc != SQLITE_DONE) return Failure<Nothing>(db_, rc);
    // No row matched: the player does not exist or already has a nickname. Both are reported as
    // NotFound, and the transaction rolls back.
    if (sqlite3_changes(db_) != 1) return StoreStatus::Fail(StoreCode::NotFound);
    if (const int rc = tx.Commit(); rc != SQLITE_OK) return Failure<Nothing>(db_, rc);
    return StoreOk();
}

// The answer holds only until the mutex is released; the unique column decides when SetNickname
// runs. Excluding exceptPlayerId keeps a player's own key from counting as taken.
StoreResult<bool> SqliteStore::NicknameKeyTaken(const std::string& nicknameKey, long long exceptPlayerId) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT 1 FROM player WHERE nickname_key = ? AND id <> ?");
    s.Bind(nicknameKey).Bind(exceptPlayerId);
    const int rc = s.Step();
    if (rc == SQLITE_ROW) return StoreResult<bool>::Of(true);
    if (rc == SQLITE_DONE) return StoreResult<bool>::Of(false);
    return Failure<bool>(db_, rc);
}

// The member number in the argument is not used: SQLite assigns it, and the returned row carries
// it. An email already registered gives Duplicate.
StoreResult<AccountRow> SqliteStore::CreateAccount(const AccountRow& a) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "INSERT INTO account (email, password_hash, country, disabled, created_at) VALUES (?, ?, ?, ?, ?) "
                "RETURNING member_no, email, password_hash, country, disabled, created_at");
    s.Bind(a.email).Bind(a.passwordHash).Bind(a.country).Bind(a.disabled).Bind(a.createdAt);
    const int rc = s.Step();
    if (rc != SQLITE_ROW) return Failure<AccountRow>(db_, rc);
    // The columns must be read now, since the next Step moves off the row.
    AccountRow row = AccountFrom(s);
    // RETURNING rows are produced before the statement completes; finish it so the insert is final.
    if (const int end = s.Step(); end != SQLITE_DONE) return Failure<AccountRow>(db_, end);
    return StoreResult<AccountRow>::Of(row);
}

// Disabled accounts are returned too, with the flag set, so the caller has to check it.
StoreResult<std::optional<AccountRow>> SqliteStore::FindAccount(const std::string& email) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT member_no, email, password_hash, country, disabled, created_at FROM account WHERE email = ?");
    s.Bind(email);
    const int rc = s.Step();
    if (rc == SQLITE_ROW) return StoreResult<std::optional<AccountRow>>::Of(AccountFrom(s));
    if (rc == SQLITE_DONE) return StoreResult<std::optional<AccountRow>>::Of(std::nullopt);
    return Failure<std::optional<AccountRow>>(db_, rc);
}

StoreStatus SqliteStore::SetAccountDisabled(const std::string& email, bool disabled) {
    std::lock_guard lock(mutex_);
    Statement s(db_, "UPDATE account SET disabled = ? WHERE email = ?");
    s.Bind(disabled).Bind(email);
    if (const int rc = s.Step(); rc != SQLITE_DONE) return Failure<Nothing>(db_, rc);
    // SQLite counts matched rows even if the value stays the same, so disabling an account twice
    // succeeds and only an unknown email gives NotFound.
    if (sqlite3_changes(db_) != 1) return StoreStatus::Fail(StoreCode::NotFound);
    return StoreOk();
}

StoreStatus SqliteStore::UpsertPushRegistration(const PushRegistration& r) {
    std::lock_guard lock(mutex_);
    // first_seen is left out of the update: a device registered at 100 and again at 200 keeps
    // first_seen 100 and gets last_seen 200 and the latest uid.
    Statement s(db_,
                "INSERT INTO push_registration (provider, registration_id, uid, first_seen, last_seen) VALUES (?, ?, ?, ?, ?) "
                "ON CONFLICT (provider, registration_id) DO UPDATE SET uid = excluded.uid, last_seen = excluded.last_seen");
    s.Bind(r.provider).Bind(r.registrationId).Bind(r.uid).Bind(r.now).Bind(r.now);
    return Done(db_, s.Step());
}

StoreResult<int> SqliteStore::CountPushRegistrations() {
    std::lock_guard lock(mutex_);
    Statement s(db_, "SELECT COUNT(*) FROM push_registration");
    const int rc = s.Step();
    // COUNT(*) gives one row even for an empty table, so anything but a row is an error.
    if (rc != SQLITE_ROW) return Failure<int>(db_, rc);
    return StoreResult<int>::Of(static_cast<int>(s.Int(0)));
}

StoreStatus SqliteStore::CreateCoupon(const CouponRow& c) {
    std::lock_guard lock(mutex_);
    // redemptions is not listed and so starts at its default of 0. An existing code is refused as
    // Duplicate, not overwritten.
    Statement s(db_,
                "INSERT INTO coupon (code, reward_main_type, reward_sub_type, reward_value, valid_from, valid_to, "
                "max_redemptions) VALUES (?, ?, ?, ?, ?, ?, ?)");
    s.Bind(c.code).Bind(c.rewardMainType).Bind(c.rewardSubType).Bind(c.rewardValue).Bind(c.validFrom).Bind(c.validTo);
    s.Bind(c.maxRedemptions);
    return Done(db_, s.Step());
}

StoreResult<long long> SqliteStore::CreateEvent(const EventRow& e) {
    std::lock_guard lock(mutex_);
    Statement s(db_,
                "INSERT INTO event (type, start_at, end_at, reward_kind, reward_value, login_type_filter, param_n) "
                "VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id");
    s.Bind(e.type).Bind(e.startAt).Bind(e.endAt).Bind(e.rewardKind).Bind(e.rewardValue).Bind(e.loginTypeFilter);
    s.Bind(e.paramN);
    const int rc = s.Step();
    if (rc != SQLITE_ROW) return Failure<long long>(db_, rc);
    // Saved before the second Step, which finishes the insert and leaves no row to read.
    const long long id = s.Int(0);
    if (const int end = s.Step(); end != SQLITE_DONE) return Failure<long long>(db_, end);
    return StoreResult<long long>::Of(id);
}

StoreResult<std::vector<EventRow>> SqliteStore::ListEvents() {
    std::lock_guard lock(mutex_);
    // Past and future events are included. The id breaks ties, giving a stable order: starts of
    // 100, 200 and 100 for ids 7, 3 and 5 list as 5, 7, 3.
    Statement s(db_,
                "SELECT id, type, start_at, end_at, reward_kind, reward_value, login_type_filter, param_n FROM event "
                "ORDER BY start_at, id");
    std::vector<EventRow> rows;
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW)
        rows.push_back(EventRow{s.Int(0), static_cast<int>(s.Int(1)), s.Int(2), s.Int(3), static_cast<int>(s.Int(4)),
                                static_cast<int>(s.Int(5)), static_cast<int>(s.Int(6)), static_cast<int>(s.Int(7))});
    // An error part-way discards the rows read so far, so callers never take a partial list for a
    // full one.
    if (rc != SQLITE_DONE) return Failure<std::vector<EventRow>>(db_, rc);
    return StoreResult<std::vector<EventRow>>::Of(std::move(rows));
}

StoreStatus SqliteStore::WithPlayer(long long /*playerId*/, const std::function<StoreStatus(SqlSession&)>& work) {
    // One writer at a time: the mutex and BEGIN IMMEDIATE serialise every player, which is the
    // per-player lock and more.
    std::lock_guard lock(mutex_);
    // Declared after the lock, so it is destroyed first: the rollback, also when work throws,
    // happens before another thread can use the connection.
    Transaction tx(db_);
    if (tx.begun() != SQLITE_OK) return Failure<Nothing>(db_, tx.begun());
    SqliteSession session(db_);
    // work runs with mutex_ held, so it must use the session it is given and not call this store's
    // own operations, which lock the same mutex.
    StoreStatus status = work(session);
    // Returning without a commit undoes everything work wrote, so a rule can refuse late just by
    // returning a failure.
    if (!status.ok()) return status;
    // A failed commit replaces the success work reported, since its changes were not kept.
    if (const int rc = tx.Commit(); rc != SQLITE_OK) return Failure<Nothing>(db_, rc);
    return status;
}

}  // namespace server
