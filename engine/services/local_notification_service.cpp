// A reminder with the same id replaces the earlier one, as on the phones.
#include "engine/services/local_notification_service.h"

#include <algorithm>
#include <ctime>

#include <openssl/rand.h>

#include "engine/core/log.h"
#include "engine/net/url_policy.h"

namespace engine {

// Keeps reminders, topics and a device token in memory and logs changes to the reminders.
// Initialize makes the token but raises no event; the next Step reports that the service is ready
// and then hands over the token.
LocalNotificationService::LocalNotificationService(bool allowLoopbackHttp) : allowLoopbackHttp_(allowLoopbackHttp) {}

void LocalNotificationService::Initialize() {
    // A repeated Initialize keeps the token and only raises the events again.
    if (token_.empty()) {
        unsigned char random[16];
        RAND_bytes(random, sizeof random);
        static constexpr char kDigits[] = "0123456789abcdef";
        for (const unsigned char b : random) {
            // High half first, so byte 0xA7 becomes "a7" and 16 bytes give 32 characters.
            token_ += kDigits[b >> 4];
            token_ += kDigits[b & 0xF];
        }
    }
    initializing_ = true;
}

void LocalNotificationService::ScheduleRepeating(const LocalNotification& notification) {
    // Removing first keeps at most one reminder per id; the replacement moves to the end of the
    // list.
    std::erase_if(scheduled_, [&](const LocalNotification& n) { return n.id == notification.id; });
    scheduled_.push_back(notification);
    const std::time_t first = std::chrono::system_clock::to_time_t(notification.first);
    std::tm utc{};
    gmtime_r(&first, &utc);
    char when[32];
    std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &utc);
    LogInfo("notifications: reminder " + std::to_string(notification.id) + " \"" + notification.title + "\" from " + when +
         " every " + std::to_string(notification.interval.count()) + " s");
}

void LocalNotificationService::CancelAll() {
    scheduled_.clear();
    LogInfo("notifications: all reminders cancelled");
}

void LocalNotificationService::SubscribeTopic(const std::string& topic) {
    // A topic already listed is not added twice.
    if (std::find(topics_.begin(), topics_.end(), topic) == topics_.end()) topics_.push_back(topic);
}

bool LocalNotificationService::IsCleartextPermitted(const std::string& host) const {
    return allowLoopbackHttp_ && IsLoopbackHost(host);
}

void LocalNotificationService::Step() {
    if (!initializing_) return;
    // Cleared before the events, so a handler that calls Initialize gets another round on the next
    // Step.
    initializing_ = false;
    if (events_.initialized) events_.initialized();
    if (events_.registrationId) events_.registrationId("local", token_);
}

}  // namespace engine
