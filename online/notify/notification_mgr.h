// NotificationMgr: the two daily local reminders (attendance at 13:00, daily quest at 19:00, local
// time), scheduled whenever the game goes to the background or quits and cancelled when it comes back,
// and the device's registration with the push server.
//
// Set up on a persistent object created inactive, before it wakes:
//   auto* nm = go->AddComponent<online::NotificationMgr>(); nm->SetService(&service);
//   nm->SetPreferenceStore(&prefs); nm->serverText = "https://push.example.org/"; go->SetActive(true);
//   game->beforeQuit = [] { if (auto* n = online::NotificationMgr::Ins()) n->SetLocalNotification(); };
// It steps the service every frame; the push POST goes through the web manager's HTTP client.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "base/preference_store.h"
#include "engine/core/single_instance.h"
#include "engine/scene/component.h"
#include "engine/services/notification_service.h"
#include "engine/services/push_registration.h"
#include "engine/text/time_zone.h"

namespace online {

class NotificationMgr final : public engine::Component, public engine::SingleInstance<NotificationMgr> {
public:
    static constexpr double kPollSeconds = 0.15;

    ~NotificationMgr() override;

    // Not owned; they must outlive the manager.
    void SetService(engine::NotificationService* service) { service_ = service; }
    void SetPreferenceStore(base::PreferenceStore* store) { store_ = store; }
    // The clock and the zone the reminders are planned in (tests); the system's and the device's otherwise.
    void SetClock(std::function<std::chrono::system_clock::time_point()> now, engine::TimeZone zone) {
        now_ = std::move(now);
        zone_ = zone;
    }
    engine::NotificationService* service() const { return service_; }

    // Replaces the scheduled reminders with today's plan (only once the service is initialised).
    void SetLocalNotification();
    // Cancels every scheduled reminder and clears the badge.
    void CancelAll();
    void OnNotificationsEnabledToggleValueChanged(bool enabled);
    // The push user id: the MD5 of the device id (see PushUserId).
    std::string GenerateDeviceUniqueIdentifier();
    // Reminders are scheduled (since the last SetLocalNotification, until CancelAll).
    bool scheduled() const { return scheduled_; }
    // The push POST is out.
    bool registering() const { return registration_ != nullptr; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Base URL of the push server (HTTPS; "/register" is added); empty = no push registration.
    std::string serverText;
    bool initialized = false;

private:
    void OnRegistrationId(const std::string& provider, const std::string& id);
    void PollRegistration();

    engine::NotificationService* service_ = nullptr;
    base::PreferenceStore* store_ = nullptr;
    std::function<std::chrono::system_clock::time_point()> now_;
    engine::TimeZone zone_ = engine::TimeZone::Device();
    std::unique_ptr<engine::PushRegistration> registration_;
    engine::DelayedCall poll_;
    bool isInstance_ = false;
    bool scheduled_ = false;
};

}  // namespace online
