// The desktop stand-in for notifications: scheduled reminders are recorded and written to the log with
// their first time as the device's clock shows it; the registration id is a random token made at
// initialisation; a desktop has no device id of the service's own unless one is given; plain http is
// permitted only where the HTTP client would allow it (loopback, when allowed).
#pragma once

#include <string>
#include <vector>

#include "engine/services/notification_service.h"

namespace engine {

class LocalNotificationService final : public NotificationService {
public:
    explicit LocalNotificationService(bool allowLoopbackHttp = false, std::string deviceId = {});

    void SetEvents(Events events) override { events_ = std::move(events); }
    void Initialize() override;
    void ScheduleRepeating(const LocalNotification& notification) override;
    void CancelAll() override;
    int Badge() const override { return badge_; }
    void SetBadge(int badge) override { badge_ = badge; }
    void SubscribeTopic(const std::string& topic) override;
    bool Enabled() const override { return enabled_; }
    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    std::string DeviceToken() const override { return deviceId_; }
    bool IsCleartextPermitted(const std::string& host) const override;
    void Step() override;

    const std::vector<LocalNotification>& scheduled() const { return scheduled_; }
    const std::vector<std::string>& topics() const { return topics_; }
    // The registration id handed to the registration event.
    const std::string& registrationToken() const { return token_; }

private:
    bool allowLoopbackHttp_;
    std::string deviceId_;
    Events events_;
    std::vector<LocalNotification> scheduled_;
    std::vector<std::string> topics_;
    std::string token_;
    int badge_ = 0;
    bool enabled_ = true;
    bool initializing_ = false;
};

}  // namespace engine
