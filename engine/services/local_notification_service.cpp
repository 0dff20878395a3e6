// A reminder with the same id replaces the earlier one, as on the phones.
#include "engine/services/local_notification_service.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include <openssl/rand.h>

#include "engine/core/log.h"
#include "engine/net/url_policy.h"
#include "engine/text/local_time.h"
#include "engine/text/time_zone.h"

namespace engine {

// Keeps reminders, topics and the badge in memory and shows nothing on screen; scheduling and
// cancelling leave a line in the log. Initialize only prepares the token and raises a flag, and
// the next Step lowers it and calls the initialized event, then the registration event with the
// token. SetEvents therefore has to come before that Step, since events without a subscriber are
// dropped and not kept for later.
LocalNotificationService::LocalNotificationService(bool allowLoopbackHttp, std::string deviceId)
    : allowLoopbackHttp_(allowLoopbackHttp), deviceId_(std::move(deviceId)) {}

void LocalNotificationService::Initialize() {
    // The token is made once, so a repeated Initialize announces the same id again. Each byte
    // gives two digits, high half first: 0x3F adds "3f", and 16 bytes make 32 characters.
    if (token_.empty()) {
        unsigned char random[16];
        RAND_bytes(random, sizeof random);
        static constexpr char kDigits[] = "0123456789abcdef";
        for (const unsigned char b : random) {
            token_ += kDigits[b >> 4];
            token_ += kDigits[b & 0xF];
        }
    }
    initializing_ = true;
}

void LocalNotificationService::ScheduleRepeating(const LocalNotification& notification) {
    std::erase_if(scheduled_, [&](const LocalNotification& n) { return n.id == notification.id; });
    scheduled_.push_back(notification);
    const TimeZone zone = TimeZone::Device();
    const auto offset = std::chrono::duration_cast<std::chrono::minutes>(zone.OffsetAt(notification.first)).count();
    const std::string sign = offset < 0 ? "-" : "+";
    // The sign is split off first because / and % would both give negative parts: -210 minutes has
    // to read "UTC-03:30".
    const auto magnitude = offset < 0 ? -offset : offset;
    char zoneText[16];
    std::snprintf(zoneText, sizeof zoneText, "UTC%s%02d:%02d", sign.c_str(), static_cast<int>(magnitude / 60),
                  static_cast<int>(magnitude % 60));
    const auto first = std::chrono::floor<std::chrono::seconds>(notification.first);
    const std::string local = FormatLocalTime(zone.ToLocal(first), "%Y-%m-%d %H:%M:%S");
    // FormatLocalTime takes a wall-clock reading, so the UTC seconds are relabelled as local ones
    // without any shift and print as UTC.
    const std::string utc = FormatLocalTime(std::chrono::local_seconds{first.time_since_epoch()}, "%Y-%m-%d %H:%M:%S");
    LogInfo("notifications: reminder " + std::to_string(notification.id) + " \"" + notification.title + "\" from " + local +
            " local time (" + zoneText + "; " + utc + " UTC) every " + std::to_string(notification.interval.count()) + " s");
}

void LocalNotificationService::CancelAll() {
    scheduled_.clear();
    LogInfo("notifications: all reminders cancelled");
}

void LocalNotificationService::SubscribeTopic(const std::string& topic) {
    if (std::find(topics_.begin(), topics_.end(), topic) == topics_.end()) topics_.push_back(topic);
}

bool LocalNotificationService::IsCleartextPermitted(const std::string& host) const {
    return allowLoopbackHttp_ && IsLoopbackHost(host);
}

void LocalNotificationService::Step() {
    if (!initializing_) return;
    // Cleared before the callbacks run, so an Initialize called from inside one is kept for the
    // next Step.
    initializing_ = false;
    if (events_.initialized) events_.initialized();
    if (events_.registrationId) events_.registrationId("local", token_);
}

}  // namespace engine
