// Fault injection for store tests: each call first asks whether a failure is armed for it.
#include "server/store/faulty_store.h"

namespace server {

// Lets a test make chosen store calls fail while the rest go to the wrapped store. FailNext
// records a code and a count under an operation name, Take uses up one count when the matching
// call arrives, and the forwarding methods then either return that failure or call the inner
// store. WithPlayer has two such points, one before the work and one after it. The armed map is
// shared between calls and is read and changed under mutex_. Arming an operation again replaces
// its code and count instead of adding to them, and a name that no Take call uses never fires.
void FaultyStore::FailNext(const std::string& operation, StoreCode code, int times) {
    std::lock_guard lock(mutex_);
    armed_[operation] = {code, times};
}

// A spent entry stays in the map with count 0, which the lookup treats like a missing one. After
// FailNext("GetConfig", code, 2) the count goes 2, 1, 0: two calls get the code and the third gets
// Ok. The lock ends on return, so it is not held while the inner store runs.
StoreCode FaultyStore::Take(const char* operation) {
    std::lock_guard lock(mutex_);
    auto it = armed_.find(operation);
    if (it == armed_.end() || it->second.second <= 0) return StoreCode::Ok;
    --it->second.second;
    return it->second.first;
}

// The stringised method name is the key that FailNext must be given. Type has to be convertible to
// the method's return type, because its static Fail builds the early return, and it must not
// contain a comma outside parentheses, or the preprocessor would split it into two arguments.
#define FAULTY_CALL(Type, name, ...)                                                         \
    if (const StoreCode code = Take(#name); code != StoreCode::Ok)                             \
        return Type::Fail(code, "injected failure of " #name);                                 \
    return inner_.name(__VA_ARGS__)

StoreResult<std::optional<std::string>> FaultyStore::GetConfig(const std::string& key) {
    FAULTY_CALL(StoreResult<std::optional<std::string>>, GetConfig, key);
}
StoreStatus FaultyStore::SetConfig(const std::string& key, const std::string& value) {
    FAULTY_CALL(StoreStatus, SetConfig, key, value);
}
StoreResult<std::string> FaultyStore::KeepConfig(const std::string& key, const std::string& value) {
    FAULTY_CALL(StoreResult<std::string>, KeepConfig, key, value);
}
StoreResult<std::optional<PlayerRow>> FaultyStore::FindPlayerById(long long id) {
    FAULTY_CALL(StoreResult<std::optional<PlayerRow>>, FindPlayerById, id);
}
StoreResult<std::optional<PlayerRow>> FaultyStore::FindPlayerByGameId(const std::string& gameId) {
    FAULTY_CALL(StoreResult<std::optional<PlayerRow>>, FindPlayerByGameId, gameId);
}
StoreResult<std::optional<PlayerRow>> FaultyStore::FindPlayerByEmail(const std::string& email) {
    FAULTY_CALL(StoreResult<std::optional<PlayerRow>>, FindPlayerByEmail, email);
}
StoreResult<std::optional<PlayerRow>> FaultyStore::FindPlayerByMemberNo(long long memberNo) {
    FAULTY_CALL(StoreResult<std::optional<PlayerRow>>, FindPlayerByMemberNo, memberNo);
}
StoreResult<std::optional<PlayerRow>> FaultyStore::FindPlayerByGoogleId(const std::string& userId) {
    FAULTY_CALL(StoreResult<std::optional<PlayerRow>>, FindPlayerByGoogleId, userId);
}
// Arming this with StoreCode::Duplicate shows the caller the code of a unique-key conflict without
// needing a conflicting row.
StoreResult<PlayerRow> FaultyStore::CreatePlayer(const NewPlayer& player, const SessionGrant& session) {
    FAULTY_CALL(StoreResult<PlayerRow>, CreatePlayer, player, session);
}
StoreResult<PlayerRow> FaultyStore::RecordLogin(long long playerId, const SessionGrant& session) {
    FAULTY_CALL(StoreResult<PlayerRow>, RecordLogin, playerId, session);
}
StoreResult<std::optional<SessionRow>> FaultyStore::FindSession(long long playerId) {
    FAULTY_CALL(StoreResult<std::optional<SessionRow>>, FindSession, playerId);
}
StoreStatus FaultyStore::TouchSession(long long playerId, long long now) {
    FAULTY_CALL(StoreStatus, TouchSession, playerId, now);
}
StoreStatus FaultyStore::SetNickname(long long playerId, const std::string& nickname, const std::string& nicknameKey,
                                     const std::string& nickUid) {
    FAULTY_CALL(StoreStatus, SetNickname, playerId, nickname, nicknameKey, nickUid);
}
StoreResult<bool> FaultyStore::NicknameKeyTaken(const std::string& nicknameKey, long long exceptPlayerId) {
    FAULTY_CALL(StoreResult<bool>, NicknameKeyTaken, nicknameKey, exceptPlayerId);
}
StoreResult<AccountRow> FaultyStore::CreateAccount(const AccountRow& account) {
    FAULTY_CALL(StoreResult<AccountRow>, CreateAccount, account);
}
StoreResult<std::optional<AccountRow>> FaultyStore::FindAccount(const std::string& email) {
    FAULTY_CALL(StoreResult<std::optional<AccountRow>>, FindAccount, email);
}
StoreStatus FaultyStore::SetAccountDisabled(const std::string& email, bool disabled) {
    FAULTY_CALL(StoreStatus, SetAccountDisabled, email, disabled);
}
StoreStatus FaultyStore::UpsertPushRegistration(const PushRegistration& registration) {
    FAULTY_CALL(StoreStatus, UpsertPushRegistration, registration);
}
// Nothing follows the name here, so __VA_ARGS__ is empty and the inner method is called with no
// arguments.
StoreResult<int> FaultyStore::CountPushRegistrations() { FAULTY_CALL(StoreResult<int>, CountPushRegistrations); }
StoreStatus FaultyStore::CreateCoupon(const CouponRow& coupon) { FAULTY_CALL(StoreStatus, CreateCoupon, coupon); }
StoreResult<long long> FaultyStore::CreateEvent(const EventRow& event) {
    FAULTY_CALL(StoreResult<long long>, CreateEvent, event);
}
StoreResult<std::vector<EventRow>> FaultyStore::ListEvents() { FAULTY_CALL(StoreResult<std::vector<EventRow>>, ListEvents); }

#undef FAULTY_CALL

// Written out instead of using FAULTY_CALL, which has a failure point only before the inner call;
// this method needs a second one inside the callback.
StoreStatus FaultyStore::WithPlayer(long long playerId, const std::function<StoreStatus(SqlSession&)>& work) {
    if (const StoreCode code = Take("WithPlayer"); code != StoreCode::Ok) return StoreStatus::Fail(code, "injected");
    // The lambda captures work by reference, so the inner store must run it before WithPlayer
    // returns.
    return inner_.WithPlayer(playerId, [&](SqlSession& sql) {
        StoreStatus status = work(sql);
        // The work's own failure goes first: its code reaches the caller, and an armed
        // "WithPlayerCommit" keeps its count for a later call.
        if (!status.ok()) return status;
        // This Take can lock mutex_ again because the first one released it on return; std::mutex
        // must not be locked twice by one thread.
        if (const StoreCode code = Take("WithPlayerCommit"); code != StoreCode::Ok)
            return StoreStatus::Fail(code, "injected at commit");
        return status;
    });
}

}  // namespace server
