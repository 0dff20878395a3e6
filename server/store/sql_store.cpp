// The store's SQL and the mapping between rows and the services' records.
#include "server/store/sql_store.h"

namespace server {
namespace {

// Empty text and zero ids are NULL in the unique sign-in keys, which allow many NULLs but no two
// equal values.
SqlValue OrNull(const std::string& text) { return text.empty() ? SqlValue{nullptr} : SqlValue{text}; }
// The NULL written for id 0 comes back as 0, since SqlRows::Int reads NULL as 0, so records never
// see the difference.
SqlValue OrNull(long long id) { return id == 0 ? SqlValue{nullptr} : SqlValue{id}; }
// Both branches are long long, so the variant holds a number and PostgreSQL receives an int8; the
// row mappers turn it back with != 0.
SqlValue Flag(bool on) { return on ? 1LL : 0LL; }

StoreStatus StatusOf(const StoreResult<SqlRows>& r) { return r.ok() ? StoreOk() : StoreStatus::Fail(r.code(), r.message()); }

// PlayerAt reads these columns by position, 0 for id up to 20 for portrait, in SELECT and
// RETURNING alike. A column added or moved here needs the same change there.
constexpr std::string_view kPlayerColumns =
    "id, game_id, login_type, zeb_email, zeb_member_no, google_user_id, guest_device_uuid, country, nickname, "
    "nick_uid, gold_shoes, shoes, rainbow_shoes, pp, total_exp, attendance_count, last_attendance_day, created_at, "
    "last_login_at, prev_login_at, portrait";

// Narrows without a range check, so it is for columns whose values fit an int; ids and times are
// read with Int instead.
int Int32(const SqlRows& r, std::size_t row, std::size_t column) { return static_cast<int>(r.Int(row, column)); }

PlayerRow PlayerAt(const SqlRows& r, std::size_t i) {
    PlayerRow p;
    p.id = r.Int(i, 0);
    p.gameId = r.Text(i, 1);
    p.loginType = Int32(r, i, 2);
    p.zebEmail = r.Text(i, 3);
    p.zebMemberNo = r.Int(i, 4);
    p.googleUserId = r.Text(i, 5);
    p.guestDeviceUuid = r.Text(i, 6);
    p.country = Int32(r, i, 7);
    p.nickname = r.Text(i, 8);
    p.nickUid = r.Text(i, 9);
    // Filled by position from columns 10 to 13: gold_shoes, shoes, rainbow_shoes, pp. The order
    // must match the members of the goods type.
    p.goods = {Int32(r, i, 10), Int32(r, i, 11), Int32(r, i, 12), Int32(r, i, 13)};
    p.totalExp = Int32(r, i, 14);
    p.attendanceCount = Int32(r, i, 15);
    p.lastAttendanceDay = r.Text(i, 16);
    p.createdAt = r.Int(i, 17);
    p.lastLoginAt = r.Int(i, 18);
    p.prevLoginAt = r.Int(i, 19);
    p.portrait = r.Int(i, 20) != 0;
    return p;
}

// AccountAt reads these by position, 0 for member_no up to 5 for created_at.
constexpr std::string_view kAccountColumns = "member_no, email, password_hash, country, disabled, created_at";

// The record is filled by position too, so the column list, these indexes and the member order of
// AccountRow have to agree.
AccountRow AccountAt(const SqlRows& r, std::size_t i) {
    return AccountRow{r.Int(i, 0), r.Text(i, 1), r.Text(i, 2), Int32(r, i, 3), r.Int(i, 4) != 0, r.Int(i, 5)};
}

// Joins pieces of statement text with one allocation. The pieces become SQL as they stand, so
// values never go through here; they are bound as parameters.
std::string Sql(std::string_view a, std::string_view b, std::string_view c = {}) {
    std::string out;
    out.reserve(a.size() + b.size() + c.size());
    return out.append(a).append(b).append(c);
}

}  // namespace

// Runs one statement as its own transaction. Transact passes back only a status, so the rows leave
// the callback through the captured result.
StoreResult<SqlRows> SqlStore::Single(std::string_view sql, const std::vector<SqlValue>& params) {
    StoreResult<SqlRows> out = StoreResult<SqlRows>::Fail(StoreCode::Failed, "not run");
    const StoreStatus status = driver_->Transact(TxMode::Autocommit, [&](SqlConnection& c) {
        // Assigned afresh on each run, so if the driver repeats the work the last run's rows are
        // the ones returned.
        out = c.Run(sql, params);
        return StatusOf(out);
    });
    // Transact can fail without calling the work at all, for example when no pool connection comes
    // free; its status then holds the real reason, while the captured result still says "not run".
    if (!status.ok()) return Forward<SqlRows>(status);
    return out;
}

StoreResult<std::optional<std::string>> SqlStore::GetConfig(const std::string& key) {
    const auto r = Single("SELECT value FROM config WHERE key = $1", {key});
    if (!r.ok()) return Forward<std::optional<std::string>>(r);
    if (r.value().empty()) return StoreResult<std::optional<std::string>>::Of(std::nullopt);
    return StoreResult<std::optional<std::string>>::Of(r.value().Text(0, 0));
}

// Insert and overwrite are one statement, so two servers setting the same new key do not fail on
// each other; excluded is the row that was offered for insertion.
StoreStatus SqlStore::SetConfig(const std::string& key, const std::string& value) {
    return StatusOf(Single(
        "INSERT INTO config (key, value) VALUES ($1, $2) ON CONFLICT (key) DO UPDATE SET value = excluded.value", {key, value}));
}

StoreResult<std::string> SqlStore::KeepConfig(const std::string& key, const std::string& value) {
    std::string kept;
    const StoreStatus status = driver_->Transact(TxMode::Write, [&](SqlConnection& c) {
        // A concurrent insert of the key makes this one wait for it, then do nothing; the read that
        // follows sees the winner's value.
        const auto inserted = c.Run("INSERT INTO config (key, value) VALUES ($1, $2) ON CONFLICT (key) DO NOTHING", {key, value});
        if (!inserted.ok()) return StatusOf(inserted);
        const auto read = c.Run("SELECT value FROM config WHERE key = $1", {key});
        if (!read.ok()) return StatusOf(read);
        if (read.value().empty()) return StoreStatus::Fail(StoreCode::Failed, "SELECT value FROM config: the kept row is gone");
        kept = read.value().Text(0, 0);
        return StoreOk();
    });
    if (!status.ok()) return Forward<std::string>(status);
    return StoreResult<std::string>::Of(std::move(kept));
}

StoreResult<std::optional<PlayerRow>> SqlStore::FindPlayerWhere(std::string_view column, SqlValue value) {
    const auto r = Single(Sql("SELECT ", kPlayerColumns, Sql(" FROM player WHERE ", column, " = $1")), {std::move(value)});
    if (!r.ok()) return Forward<std::optional<PlayerRow>>(r);
    if (r.value().empty()) return StoreResult<std::optional<PlayerRow>>::Of(std::nullopt);
    return StoreResult<std::optional<PlayerRow>>::Of(PlayerAt(r.value(), 0));
}

StoreResult<std::optional<PlayerRow>> SqlStore::FindPlayerById(long long id) { return FindPlayerWhere("id", id); }
StoreResult<std::optional<PlayerRow>> SqlStore::FindPlayerByGameId(const std::string& gameId) {
    return FindPlayerWhere("game_id", gameId);
}
StoreResult<std::optional<PlayerRow>> SqlStore::FindPlayerByEmail(const std::string& email) {
    return FindPlayerWhere("zeb_email", email);
}
// A lookup of 0 does not find players created without a member number: theirs is stored as NULL,
// which no "=" comparison matches. The same holds for empty text in the email and Google id
// lookups.
StoreResult<std::optional<PlayerRow>> SqlStore::FindPlayerByMemberNo(long long memberNo) {
    return FindPlayerWhere("zeb_member_no", memberNo);
}
StoreResult<std::optional<PlayerRow>> SqlStore::FindPlayerByGoogleId(const std::string& userId) {
    return FindPlayerWhere("google_user_id", userId);
}

StoreResult<PlayerRow> SqlStore::CreatePlayer(const NewPlayer& p, const SessionGrant& session) {
    PlayerRow row;
    const StoreStatus status = driver_->Transact(TxMode::Write, [&](SqlConnection& c) {
        const auto inserted = c.Run(
            Sql("INSERT INTO player (game_id, login_type, zeb_email, zeb_member_no, google_user_id, guest_device_uuid, "
                "country, gold_shoes, shoes, rainbow_shoes, pp, created_at, last_login_at, prev_login_at, portrait) "
                "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $12, $12, $13) RETURNING ",
                kPlayerColumns),
            {p.gameId, p.loginType, OrNull(p.zebEmail), OrNull(p.zebMemberNo), OrNull(p.googleUserId), p.guestDeviceUuid,
             p.country, p.goods.goldShoes, p.goods.shoes, p.goods.rainbowShoes, p.goods.pp, session.now, Flag(p.portrait)});
        if (!inserted.ok()) return StatusOf(inserted);
        if (inserted.value().empty()) return StoreStatus::Fail(StoreCode::Failed, "INSERT INTO player: no row returned");
        row = PlayerAt(inserted.value(), 0);
        return StatusOf(c.Run("INSERT INTO session (player_id, skey, issued_at, last_seen_at, device_uuid) "
                              "VALUES ($1, $2, $3, $3, $4)",
                              {row.id, session.skey, session.now, session.deviceUuid}));
    });
    if (!status.ok()) return Forward<PlayerRow>(status);
    return StoreResult<PlayerRow>::Of(std::move(row));
}

StoreResult<PlayerRow> SqlStore::RecordLogin(long long playerId, const SessionGrant& session) {
    PlayerRow row;
    const StoreStatus status = driver_->Transact(TxMode::Write, [&](SqlConnection& c) {
        const auto updated = c.Run(Sql("UPDATE player SET prev_login_at = last_login_at, last_login_at = $1, portrait = $2 "
                                       "WHERE id = $3 RETURNING ",
                                       kPlayerColumns),
                                   {session.now, Flag(session.portrait), playerId});
        if (!updated.ok()) return StatusOf(updated);
        if (updated.value().empty()) return StoreStatus::Fail(StoreCode::NotFound);
        row = PlayerAt(updated.value(), 0);
        return StatusOf(c.Run("INSERT INTO session (player_id, skey, issued_at, last_seen_at, device_uuid) "
                              "VALUES ($1, $2, $3, $3, $4) "
                              "ON CONFLICT (player_id) DO UPDATE SET skey = excluded.skey, issued_at = excluded.issued_at, "
                              "last_seen_at = excluded.last_seen_at, device_uuid = excluded.device_uuid",
                              {playerId, session.skey, session.now, session.deviceUuid}));
    });
    if (!status.ok()) return Forward<PlayerRow>(status);
    return StoreResult<PlayerRow>::Of(std::move(row));
}

StoreResult<std::optional<SessionRow>> SqlStore::FindSession(long long playerId) {
    const auto r = Single("SELECT player_id, skey, issued_at, last_seen_at, device_uuid FROM session WHERE player_id = $1",
                          {playerId});
    if (!r.ok()) return Forward<std::optional<SessionRow>>(r);
    if (r.value().empty()) return StoreResult<std::optional<SessionRow>>::Of(std::nullopt);
    const SqlRows& s = r.value();
    return StoreResult<std::optional<SessionRow>>::Of(
        SessionRow{s.Int(0, 0), Int32(s, 0, 1), s.Int(0, 2), s.Int(0, 3), s.Text(0, 4)});
}

// The number of changed rows is not looked at, so touching a player who has no session is Ok and
// creates none.
StoreStatus SqlStore::TouchSession(long long playerId, long long now) {
    return StatusOf(Single("UPDATE session SET last_seen_at = $1 WHERE player_id = $2", {now, playerId}));
}

StoreStatus SqlStore::SetNickname(long long playerId, const std::string& nickname, const std::string& nicknameKey,
                                  const std::string& nickUid) {
    const auto r = Single("UPDATE player SET nickname = $1, nickname_key = $2, nick_uid = $3 WHERE id = $4 AND nickname = ''",
                          {nickname, nicknameKey, nickUid, playerId});
    if (!r.ok()) return StatusOf(r);
    if (r.value().changed != 1) return StoreStatus::Fail(StoreCode::NotFound);
    return StoreOk();
}

StoreResult<bool> SqlStore::NicknameKeyTaken(const std::string& nicknameKey, long long exceptPlayerId) {
    const auto r = Single("SELECT 1 FROM player WHERE nickname_key = $1 AND id <> $2", {nicknameKey, exceptPlayerId});
    if (!r.ok()) return Forward<bool>(r);
    return StoreResult<bool>::Of(!r.value().empty());
}

StoreResult<AccountRow> SqlStore::CreateAccount(const AccountRow& a) {
    const auto r = Single(Sql("INSERT INTO account (email, password_hash, country, disabled, created_at) "
                              "VALUES ($1, $2, $3, $4, $5) RETURNING ",
                              kAccountColumns),
                          {a.email, a.passwordHash, a.country, Flag(a.disabled), a.createdAt});
    if (!r.ok()) return Forward<AccountRow>(r);
    if (r.value().empty()) return StoreResult<AccountRow>::Fail(StoreCode::Failed, "INSERT INTO account: no row returned");
    return StoreResult<AccountRow>::Of(AccountAt(r.value(), 0));
}

StoreResult<std::optional<AccountRow>> SqlStore::FindAccount(const std::string& email) {
    const auto r = Single(Sql("SELECT ", kAccountColumns, " FROM account WHERE email = $1"), {email});
    if (!r.ok()) return Forward<std::optional<AccountRow>>(r);
    if (r.value().empty()) return StoreResult<std::optional<AccountRow>>::Of(std::nullopt);
    return StoreResult<std::optional<AccountRow>>::Of(AccountAt(r.value(), 0));
}

StoreStatus SqlStore::SetAccountDisabled(const std::string& email, bool disabled) {
    const auto r = Single("UPDATE account SET disabled = $1 WHERE email = $2", {Flag(disabled), email});
    if (!r.ok()) return StatusOf(r);
    if (r.value().changed != 1) return StoreStatus::Fail(StoreCode::NotFound);
    return StoreOk();
}

// Provider and registration id together identify a registration; a repeat moves it to the new uid.
// First_seen is absent from the update and so keeps its value: registered at 100 and again at 500,
// the row has first_seen 100 and last_seen 500.
StoreStatus SqlStore::UpsertPushRegistration(const PushRegistration& r) {
    return StatusOf(Single("INSERT INTO push_registration (provider, registration_id, uid, first_seen, last_seen) "
                           "VALUES ($1, $2, $3, $4, $4) "
                           "ON CONFLICT (provider, registration_id) DO UPDATE SET uid = excluded.uid, last_seen = excluded.last_seen",
                           {r.provider, r.registrationId, r.uid, r.now}));
}

StoreResult<int> SqlStore::CountPushRegistrations() {
    const auto r = Single("SELECT COUNT(*) FROM push_registration", {});
    if (!r.ok()) return Forward<int>(r);
    return StoreResult<int>::Of(r.value().empty() ? 0 : Int32(r.value(), 0, 0));
}

// There is no ON CONFLICT, so a unique-key violation comes back as Duplicate and the stored coupon
// stays as it was.
StoreStatus SqlStore::CreateCoupon(const CouponRow& c) {
    return StatusOf(Single("INSERT INTO coupon (code, reward_main_type, reward_sub_type, reward_value, valid_from, valid_to, "
                           "max_redemptions) VALUES ($1, $2, $3, $4, $5, $6, $7)",
                           {c.code, c.rewardMainType, c.rewardSubType, c.rewardValue, c.validFrom, c.validTo, c.maxRedemptions}));
}

StoreResult<long long> SqlStore::CreateEvent(const EventRow& e) {
    const auto r = Single("INSERT INTO event (type, start_at, end_at, reward_kind, reward_value, login_type_filter, param_n) "
                          "VALUES ($1, $2, $3, $4, $5, $6, $7) RETURNING id",
                          {e.type, e.startAt, e.endAt, e.rewardKind, e.rewardValue, e.loginTypeFilter, e.paramN});
    if (!r.ok()) return Forward<long long>(r);
    if (r.value().empty()) return StoreResult<long long>::Fail(StoreCode::Failed, "INSERT INTO event: no row returned");
    return StoreResult<long long>::Of(r.value().Int(0, 0));
}

StoreResult<std::vector<EventRow>> SqlStore::ListEvents() {
    const auto r = Single("SELECT id, type, start_at, end_at, reward_kind, reward_value, login_type_filter, param_n FROM event "
                          "ORDER BY start_at, id",
                          {});
    if (!r.ok()) return Forward<std::vector<EventRow>>(r);
    std::vector<EventRow> rows;
    rows.reserve(r.value().size());
    for (std::size_t i = 0; i < r.value().size(); ++i)
        rows.push_back(EventRow{r.value().Int(i, 0), Int32(r.value(), i, 1), r.value().Int(i, 2), r.value().Int(i, 3),
                                Int32(r.value(), i, 4), Int32(r.value(), i, 5), Int32(r.value(), i, 6), Int32(r.value(), i, 7)});
    return StoreResult<std::vector<EventRow>>::Of(std::move(rows));
}

// Work runs in one write transaction with the player locked, so what it reads of that player stays
// true until it commits. It may run again after a Busy failure, so anything it changes outside the
// database must bear repeating. It receives an SqlSession, which has no Script for beginning or
// committing by itself.
StoreStatus SqlStore::WithPlayer(long long playerId, const std::function<StoreStatus(SqlSession&)>& work) {
    return driver_->Transact(TxMode::Write, [&](SqlConnection& c) {
        // The lock comes before any other statement, so units of work for the same player queue
        // here instead of reading values about to change. An empty text means that beginning the
        // transaction already excludes other writers.
        if (const auto lockSql = driver_->PlayerLockSql(); !lockSql.empty()) {
            // A lock query that matches no row is still ok, so work also runs for an unknown id
            // and has to notice the missing player itself.
            if (const auto locked = c.Run(lockSql, {playerId}); !locked.ok()) return StatusOf(locked);
        }
        return work(c);
    });
}

}  // namespace server
