// The SQLite backend: one connection in WAL mode with synchronous=FULL, every write inside BEGIN
// IMMEDIATE, a busy time-out so that concurrent writers wait instead of failing, and calls serialised
// by a mutex (the server's thread pool shares the connection).
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/expected.h"
#include "server/store/store.h"

struct sqlite3;

namespace server {

class SqliteStore final : public Store {
public:
    // Opens (creating if needed) the database file and applies the pending migrations.
    static Expected<std::unique_ptr<SqliteStore>> Open(const std::string& path);
    ~SqliteStore() override;

    StoreResult<std::optional<std::string>> GetConfig(const std::string& key) override;
    StoreStatus SetConfig(const std::string& key, const std::string& value) override;
    StoreResult<std::optional<PlayerRow>> FindPlayerById(long long id) override;
    StoreResult<std::optional<PlayerRow>> FindPlayerByGameId(const std::string& gameId) override;
    StoreResult<std::optional<PlayerRow>> FindPlayerByEmail(const std::string& email) override;
    StoreResult<std::optional<PlayerRow>> FindPlayerByMemberNo(long long memberNo) override;
    StoreResult<std::optional<PlayerRow>> FindPlayerByGoogleId(const std::string& userId) override;
    StoreResult<PlayerRow> CreatePlayer(const NewPlayer& player, const SessionGrant& session) override;
    StoreResult<PlayerRow> RecordLogin(long long playerId, const SessionGrant& session) override;
    StoreResult<std::optional<SessionRow>> FindSession(long long playerId) override;
    StoreStatus TouchSession(long long playerId, long long now) override;
    StoreStatus SetNickname(long long playerId, const std::string& nickname, const std::string& nicknameKey,
                            const std::string& nickUid) override;
    StoreResult<bool> NicknameKeyTaken(const std::string& nicknameKey, long long exceptPlayerId) override;
    StoreResult<AccountRow> CreateAccount(const AccountRow& account) override;
    StoreResult<std::optional<AccountRow>> FindAccount(const std::string& email) override;
    StoreStatus SetAccountDisabled(const std::string& email, bool disabled) override;
    StoreStatus UpsertPushRegistration(const PushRegistration& registration) override;
    StoreResult<int> CountPushRegistrations() override;
    StoreStatus CreateCoupon(const CouponRow& coupon) override;
    StoreResult<long long> CreateEvent(const EventRow& event) override;
    StoreResult<std::vector<EventRow>> ListEvents() override;
    StoreStatus WithPlayer(long long playerId, const std::function<StoreStatus(SqlSession&)>& work) override;

private:
    explicit SqliteStore(sqlite3* db) : db_(db) {}
    Expected<void> Migrate();
    template <class Bind>
    StoreResult<std::optional<PlayerRow>> FindPlayerWhere(const char* where, Bind bind);
    StoreResult<std::optional<PlayerRow>> ReadPlayer(long long id);

    sqlite3* db_;
    std::mutex mutex_;
};

}  // namespace server
