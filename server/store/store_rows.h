// The rows the services read and write through the store. Times are Unix seconds in UTC; empty text
// and zero numbers stand for "not set" (the store keeps NULL for the unique sign-in keys).
#pragma once

#include <string>

namespace server {

struct Goods {
    int goldShoes = 0;
    int shoes = 0;
    int rainbowShoes = 0;
    int pp = 0;
};

struct PlayerRow {
    long long id = 0;
    std::string gameId;
    int loginType = 0;
    std::string zebEmail;
    long long zebMemberNo = 0;
    std::string googleUserId;
    std::string guestDeviceUuid;
    int country = 0;
    std::string nickname;
    std::string nickUid;
    Goods goods;
    int totalExp = 0;
    int attendanceCount = 0;
    std::string lastAttendanceDay;  // "yyyy-MM-dd" (UTC) or ""
    long long createdAt = 0;
    long long lastLoginAt = 0;
    long long prevLoginAt = 0;
    bool portrait = false;
};

struct NewPlayer {
    std::string gameId;
    int loginType = 0;
    std::string zebEmail;
    long long zebMemberNo = 0;
    std::string googleUserId;
    std::string guestDeviceUuid;
    int country = 0;
    Goods goods;
    bool portrait = false;
};

struct SessionRow {
    long long playerId = 0;
    int skey = 0;
    long long issuedAt = 0;
    long long lastSeenAt = 0;
    std::string deviceUuid;
};

// The sign-in that opens a session: a fresh key for a device at a time.
struct SessionGrant {
    int skey = 0;
    std::string deviceUuid;
    bool portrait = false;
    long long now = 0;
};

// An account of the account service (e-mail and password).
struct AccountRow {
    long long memberNo = 0;
    std::string email;
    std::string passwordHash;
    int country = 0;
    bool disabled = false;
    long long createdAt = 0;
};

struct PushRegistration {
    std::string provider;
    std::string registrationId;
    std::string uid;
    long long now = 0;
};

struct CouponRow {
    std::string code;
    int rewardMainType = 0;
    std::string rewardSubType;
    int rewardValue = 0;
    long long validFrom = 0;
    long long validTo = 0;
    int maxRedemptions = 0;  // 0 = no global limit
};

struct EventRow {
    long long id = 0;
    int type = 0;
    long long startAt = 0;
    long long endAt = 0;
    int rewardKind = 0;
    int rewardValue = 0;
    int loginTypeFilter = 0;  // 0 = every sign-in kind
    int paramN = 0;
};

}  // namespace server
