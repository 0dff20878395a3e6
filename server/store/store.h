// The one seam between the server's rules and its storage. Each call is one transaction: it either
// happens whole or not at all. Backends: SQLite (sqlite_store.h) and PostgreSQL (postgres_store.h),
// both the SQL store (sql_store.h); FaultyStore wraps any store and injects failures for tests.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "server/store/sql_session.h"
#include "server/store/store_result.h"
#include "server/store/store_rows.h"

namespace server {

class Store {
public:
    virtual ~Store() = default;

    // Server configuration and operator settings, by key.
    virtual StoreResult<std::optional<std::string>> GetConfig(const std::string& key) = 0;
    virtual StoreStatus SetConfig(const std::string& key, const std::string& value) = 0;
    // Stores `value` under `key` unless a value is there already, and returns the stored one: of
    // several servers starting at once on one database, all keep the first one's value.
    virtual StoreResult<std::string> KeepConfig(const std::string& key, const std::string& value) = 0;

    virtual StoreResult<std::optional<PlayerRow>> FindPlayerById(long long id) = 0;
    virtual StoreResult<std::optional<PlayerRow>> FindPlayerByGameId(const std::string& gameId) = 0;
    virtual StoreResult<std::optional<PlayerRow>> FindPlayerByEmail(const std::string& email) = 0;
    virtual StoreResult<std::optional<PlayerRow>> FindPlayerByMemberNo(long long memberNo) = 0;
    virtual StoreResult<std::optional<PlayerRow>> FindPlayerByGoogleId(const std::string& userId) = 0;

    // Inserts the player and its first session together; Duplicate when a unique key is taken.
    virtual StoreResult<PlayerRow> CreatePlayer(const NewPlayer& player, const SessionGrant& session) = 0;
    // Replaces the session key and moves last_login_at to prev_login_at; the player after the change.
    virtual StoreResult<PlayerRow> RecordLogin(long long playerId, const SessionGrant& session) = 0;

    virtual StoreResult<std::optional<SessionRow>> FindSession(long long playerId) = 0;
    virtual StoreStatus TouchSession(long long playerId, long long now) = 0;

    // Sets the nickname only while none is set: NotFound when the player has one (or does not exist),
    // Duplicate when the normalised key is taken.
    virtual StoreStatus SetNickname(long long playerId, const std::string& nickname, const std::string& nicknameKey,
                                    const std::string& nickUid) = 0;
    virtual StoreResult<bool> NicknameKeyTaken(const std::string& nicknameKey, long long exceptPlayerId) = 0;

    virtual StoreResult<AccountRow> CreateAccount(const AccountRow& account) = 0;
    virtual StoreResult<std::optional<AccountRow>> FindAccount(const std::string& email) = 0;
    virtual StoreStatus SetAccountDisabled(const std::string& email, bool disabled) = 0;

    virtual StoreStatus UpsertPushRegistration(const PushRegistration& registration) = 0;
    virtual StoreResult<int> CountPushRegistrations() = 0;

    virtual StoreStatus CreateCoupon(const CouponRow& coupon) = 0;
    virtual StoreResult<long long> CreateEvent(const EventRow& event) = 0;
    virtual StoreResult<std::vector<EventRow>> ListEvents() = 0;

    // Runs `work` as one transaction that holds the player's lock, so that nothing else changes that
    // player until it ends (SQLite: BEGIN IMMEDIATE; PostgreSQL: the player's row FOR UPDATE first).
    // Commits when `work` returns Ok; on any other status everything is rolled back and that status
    // returned. A failed commit is Busy or Failed, after the rollback.
    virtual StoreStatus WithPlayer(long long playerId, const std::function<StoreStatus(SqlSession&)>& work) = 0;
};

}  // namespace server
