// Local and push notifications as the notification screens use them: initialise, schedule repeating
// reminders, cancel all, the badge, topics, the enabled switch, the device token, and whether plain
// http to a host is permitted.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct LocalNotification {
    int id = 0;
    std::chrono::system_clock::time_point first;
    std::chrono::seconds interval{86400};
    std::string title;
    std::string text;
    int badge = 0;
    std::vector<std::string> buttons;
};

class NotificationService {
public:
    struct Events {
        std::function<void()> initialized;
        std::function<void(const std::string& provider, const std::string& id)> registrationId;
        std::function<void(const std::string& error)> pushRegistrationFailed;
    };

    virtual ~NotificationService() = default;
    virtual void SetEvents(Events events) = 0;
    virtual void Initialize() = 0;
    virtual void ScheduleRepeating(const LocalNotification& notification) = 0;
    virtual void CancelAll() = 0;
    virtual int Badge() const = 0;
    virtual void SetBadge(int badge) = 0;
    virtual void SubscribeTopic(const std::string& topic) = 0;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    virtual std::string DeviceToken() const = 0;
    virtual bool IsCleartextPermitted(const std::string& host) const = 0;
    // Delivers pending events; call once per frame.
    virtual void Step() = 0;
};

}  // namespace engine
