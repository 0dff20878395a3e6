// libpq statements, typed parameters and results, and SQLSTATE mapping.
#include "server/store/postgres_connection.h"

#include <libpq-fe.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <variant>

namespace server {
namespace {

// Type OIDs of the parameters and results this store uses (pg_type.dat).
constexpr Oid kBool = 16, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25, kNumeric = 1700;

// A cached statement per SQL text is a bounded set while statements are constants; past this many
// the text is most likely built at run time, and the rest run unprepared.
constexpr std::size_t kMaxPrepared = 512;

// Frees the libpq result on every way out of a scope, early returns included; PQclear accepts
// null. A copy would free the same result twice, so keep it a local that is never copied.
struct Result {
    PGresult* r;
    ~Result() { PQclear(r); }
};

// Null becomes an empty string. libpq ends its messages with a newline, which has to go before
// more text is joined on.
std::string Trimmed(const char* text) {
    std::string s = text ? text : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

void IgnoreNotice(void*, const char*) {}

// True for "12" and "-12"; false for "", "-", "12.5" and "NaN", so such a numeric stays text
// instead of losing its fraction.
bool Integral(const char* text) {
    if (*text == '-') ++text;
    if (!*text) return false;
    for (; *text; ++text)
        if (*text < '0' || *text > '9') return false;
    return true;
}

// Reads a value in libpq's text format, which both execute calls in Run ask for with their final
// 0. The null test comes first because PQgetvalue gives an empty string for NULL too.
SqlValue ValueOf(const PGresult* r, int row, int column, Oid type) {
    if (PQgetisnull(r, row, column)) return nullptr;
    const char* text = PQgetvalue(r, row, column);
    const auto length = static_cast<std::size_t>(PQgetlength(r, row, column));
    if (type == kBool) return text[0] == 't' ? 1LL : 0LL;
    if (type == kInt2 || type == kInt4 || type == kInt8 || (type == kNumeric && Integral(text))) {
        long long n = 0;
        const auto [end, ec] = std::from_chars(text, text + length, n);
        // A whole numeric beyond 64 bits fails this test and falls through to text, so it arrives
        // complete rather than cut off.
        if (ec == std::errc{} && end == text + length) return n;
    }
    return std::string(text, length);
}

}  // namespace

// Busy is the code PostgresDriver::Transact retries, so a SQLSTATE added to that line makes the
// whole unit of work run again. Null means that no SQLSTATE came with the failure, as when the
// link breaks.
StoreCode PgCodeOf(const char* state) {
    if (!state) return StoreCode::Failed;
    if (std::strcmp(state, "23505") == 0) return StoreCode::Duplicate;
    if (std::strcmp(state, "40001") == 0 || std::strcmp(state, "40P01") == 0 || std::strcmp(state, "55P03") == 0)
        return StoreCode::Busy;
    return StoreCode::Failed;
}

StoreResult<std::unique_ptr<PgConnection>> PgConnection::Connect(const std::string& conninfo, bool cacheStatements) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        // libpq's connection messages name the host, port and user, never the password.
        std::string why = conn ? Trimmed(PQerrorMessage(conn)) : "out of memory";
        // A failed connection still has to be finished, and only after its message was copied,
        // since the message belongs to it.
        PQfinish(conn);
        return StoreResult<std::unique_ptr<PgConnection>>::Fail(StoreCode::Failed, "cannot connect: " + why);
    }
    // NOTICEs (such as "relation already exists, skipping") are not errors; libpq would print them.
    PQsetNoticeProcessor(conn, IgnoreNotice, nullptr);
    // Owned from here on, so a failing SET below closes the connection through the destructor.
    std::unique_ptr<PgConnection> c(new PgConnection(conn, cacheStatements));
    // A lock held elsewhere is waited for as long as SQLite's busy time-out, then the transaction
    // fails as Busy (55P03).
    if (auto set = c->Script("SET lock_timeout = '5s'"); !set.ok())
        return StoreResult<std::unique_ptr<PgConnection>>::Fail(set.code(), set.message());
    return StoreResult<std::unique_ptr<PgConnection>>::Of(std::move(c));
}

PgConnection::~PgConnection() { PQfinish(conn_); }

bool PgConnection::Reusable() const {
    // An open or failed transaction is not idle; PostgresDriver::Release closes such a connection
    // instead of lending it with old work still pending.
    return PQstatus(conn_) == CONNECTION_OK && PQtransactionStatus(conn_) == PQTRANS_IDLE;
}

bool PgConnection::Lost() const { return PQstatus(conn_) != CONNECTION_OK; }

namespace {

// The message names the statement and the server's reason, except for data exceptions (class 22),
// whose reasons quote the refused value.
template <class T>
StoreResult<T> Failure(PGconn* conn, const PGresult* r, std::string_view sql) {
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    std::string why;
    if (!state) {
        why = Trimmed(PQerrorMessage(conn));
        if (why.empty()) why = "no answer from the server";
    } else if (std::strncmp(state, "22", 2) == 0) {
        why = std::string("a value was refused (SQLSTATE ") + state + ")";
    } else {
        why = Trimmed(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY)) + " (SQLSTATE " + state + ")";
    }
    // The statement's head must stay at the front: PostgresDriver::Transact looks for a message
    // starting with "BEGIN" to tell a link that was dead before the work ran.
    return StoreResult<T>::Fail(PgCodeOf(state), StatementHead(sql) + ": " + why);
}

}  // namespace

StoreResult<SqlRows> PgConnection::Run(std::string_view sql, const std::vector<SqlValue>& params) {
    const int count = static_cast<int>(params.size());
    // Type 0 with a null value pointer is how a NULL goes out: the server infers its type from the
    // statement.
    std::vector<Oid> types(params.size(), 0);
    // Sized up front, because values keeps pointers into these strings; growing the vector during
    // the loop could move them.
    std::vector<std::string> texts(params.size());
    std::vector<const char*> values(params.size(), nullptr);
    for (std::size_t i = 0; i < params.size(); ++i) {
        if (const auto* n = std::get_if<long long>(&params[i])) {
            types[i] = kInt8;
            texts[i] = std::to_string(*n);
            values[i] = texts[i].c_str();
        } else if (const auto* t = std::get_if<std::string>(&params[i])) {
            types[i] = kText;
            values[i] = t->c_str();
        }
    }
    const std::string text(sql);
    PGresult* raw = nullptr;
    if (cache_) {
        // A number and a text give "20,25,|" and then the SQL. With NULL as the second parameter
        // it is "20,0,|", a separate statement, because preparing fixes the parameter types.
        std::string key;
        key.reserve(params.size() * 3 + text.size() + 1);
        for (const Oid type : types) key.append(std::to_string(type)).push_back(',');
        key.append("|").append(text);
        auto found = prepared_.find(key);
        if (found == prepared_.end() && prepared_.size() < kMaxPrepared) {
            // Entries are never removed, so the size gives an unused name: s1, s2 and so on. A
            // failed prepare adds no entry, and its name is used again.
            std::string name = "s" + std::to_string(prepared_.size() + 1);
            const Result made{PQprepare(conn_, name.c_str(), text.c_str(), count, types.data())};
            if (PQresultStatus(made.r) != PGRES_COMMAND_OK) return Failure<SqlRows>(conn_, made.r, sql);
            found = prepared_.emplace(std::move(key), std::move(name)).first;
        }
        if (found != prepared_.end())
            raw = PQexecPrepared(conn_, found->second.c_str(), count, values.data(), nullptr, nullptr, 0);
    }
    if (!raw) raw = PQexecParams(conn_, text.c_str(), count, types.data(), values.data(), nullptr, nullptr, 0);
    const Result result{raw};
    const ExecStatusType status = PQresultStatus(result.r);
    // Rows, even none, come with TUPLES_OK; a statement that returns no row set gives COMMAND_OK.
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) return Failure<SqlRows>(conn_, result.r, sql);

    SqlRows out;
    const int rows = PQntuples(result.r);
    const int columns = PQnfields(result.r);
    std::vector<Oid> columnTypes(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) columnTypes[static_cast<std::size_t>(c)] = PQftype(result.r, c);
    out.rows.reserve(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r) {
        std::vector<SqlValue> row;
        row.reserve(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) row.push_back(ValueOf(result.r, r, c, columnTypes[static_cast<std::size_t>(c)]));
        out.rows.push_back(std::move(row));
    }
    // The row count of a SELECT is not a change.
    const char* command = PQcmdStatus(result.r);
    for (const char* changing : {"INSERT", "UPDATE", "DELETE", "MERGE"}) {
        if (std::strncmp(command, changing, std::strlen(changing)) == 0) {
            // For the tag "INSERT 0 3" PQcmdTuples gives "3", so changed is 3, with or without
            // RETURNING.
            out.changed = std::atoll(PQcmdTuples(result.r));
            break;
        }
    }
    return StoreResult<SqlRows>::Of(std::move(out));
}

StoreStatus PgConnection::Script(std::string_view sql) {
    // PQexec takes several statements in one text, which the prepared and parameter calls in Run
    // do not. It stops at the first failure and returns the last result. The copy supplies the
    // ending zero a string_view may lack.
    const Result result{PQexec(conn_, std::string(sql).c_str())};
    const ExecStatusType status = PQresultStatus(result.r);
    if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) return StoreOk();
    return Failure<Nothing>(conn_, result.r, sql);
}

}  // namespace server
