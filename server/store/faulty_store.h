// A store that passes every call to another store, except those a test has armed to fail: the named
// operation then answers the chosen failure without touching the inner store, as a rolled-back
// transaction would.
#pragma once

#include <map>
#include <mutex>
#include <string>

#include "server/store/store.h"

namespace server {

class FaultyStore final : public Store {
public:
    explicit FaultyStore(Store& inner) : inner_(inner) {}

    // The next `times` calls of `operation` (a method name such as "CreatePlayer") fail with `code`.
    void FailNext(const std::string& operation, StoreCode code, int times = 1);

    StoreResult<std::optional<std::string>> GetConfig(const std::string& key) override;
    StoreStatus SetConfig(const std::string& key, const std::string& value) override;
    StoreResult<std::string> KeepConfig(const std::string& key, const std::string& value) override;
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
    // "WithPlayer" armed fails before the work runs; "WithPlayerCommit" armed runs the work and then
    // fails in place of the commit, so everything the work did is rolled back.
    StoreStatus WithPlayer(long long playerId, const std::function<StoreStatus(SqlSession&)>& work) override;

private:
    // The armed failure for this operation, consuming one use; StoreCode::Ok when none is armed.
    StoreCode Take(const char* operation);

    Store& inner_;
    std::mutex mutex_;
    std::map<std::string, std::pair<StoreCode, int>> armed_;
};

}  // namespace server
