// The store's operations written once in SQL that both backends run ($n placeholders, see
// sql_session.h), over a driver that owns the connections and transactions. Each operation is one
// statement on its own or one write transaction.
#pragma once

#include <memory>
#include <string>

#include "server/store/sql_driver.h"
#include "server/store/store.h"

namespace server {

// Carries out the Store operations through whichever SqlDriver it is given, so the choice of
// database rests with the driver. It holds no state besides that driver; rows and locks live
// behind it. Control goes from a public operation to a piece of SQL with its parameters, then to
// the driver, and comes back as a StoreResult or StoreStatus.
class SqlStore : public Store {
public:
    // Takes sole ownership of the driver. It must not be null, because driver() dereferences it
    // without a check.
    explicit SqlStore(std::unique_ptr<SqlDriver> driver) : driver_(std::move(driver)) {}

    // Two levels of outcome: the StoreResult carries a failure, and the optional inside it tells a
    // missing entry from a found one.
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
    StoreStatus WithPlayer(long long playerId, const std::function<StoreStatus(SqlSession&)>& work) override;

protected:
    // Gives derived classes the driver by reference; the reference must not outlive the store,
    // which destroys the driver.
    SqlDriver& driver() { return *driver_; }

private:
    // One statement, as its own transaction.
    StoreResult<SqlRows> Single(std::string_view sql, const std::vector<SqlValue>& params);
    // SQL cannot bind a column name as a parameter, so the column comes apart from the value and
    // must be a name fixed in code, never request data. SqlValue holds a number or text, which
    // lets one helper take both numeric ids and text keys.
    StoreResult<std::optional<PlayerRow>> FindPlayerWhere(std::string_view column, SqlValue value);

    // Being a unique_ptr, it also makes the store non-copyable, so two stores never share one
    // driver by accident.
    std::unique_ptr<SqlDriver> driver_;
};

}  // namespace server
