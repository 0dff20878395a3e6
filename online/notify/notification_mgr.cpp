// The reminders' texts come from the string table of the game's language at the moment of scheduling.
#include "online/notify/notification_mgr.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "content/db_mgr.h"
#include "content/quest.h"
#include "engine/core/log.h"
#include "online/game/game_mgr.h"
#include "online/notify/push_user_id.h"
#include "online/notify/reminder_plan.h"
#include "online/web/web_manager.h"

namespace online {
namespace {

// Schedules repeating local reminders when the app pauses and withdraws them when it resumes, and
// passes the push registration id on to a server. Start hands the service its event handlers and
// initialises it, and Update steps it. A registration id that arrives starts a request, which a
// repeating timer polls until there is a result. The isInstance_ flag keeps a duplicate component
// out of the lifecycle work.
constexpr int kQuestFamily = 1;

bool IsHttps(const std::string& url) {
    static constexpr std::string_view kScheme = "https://";
    if (url.size() <= kScheme.size()) return false;
    return std::equal(kScheme.begin(), kScheme.end(), url.begin(),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// Daily family 1's progress, when the player has that family.
std::optional<int> DailyFamilyProgress() {
    // Uses find rather than operator[] so that asking adds no empty entry. No value means no such
    // progress, which differs from -1, a reward already taken.
    const GameMgr* game = GameMgr::Ins();
    if (!game) return std::nullopt;
    const auto kind = game->MyQuestList.find(DB::Quest::KIND::Daily);
    if (kind == game->MyQuestList.end()) return std::nullopt;
    const auto family = kind->second.find(kQuestFamily);
    if (family == kind->second.end()) return std::nullopt;
    return family->second.Value;
}

}  // namespace

NotificationMgr::~NotificationMgr() { ClearIns(this); }

void NotificationMgr::Awake() {
    // A second instance returns before isInstance_ is set, so its Start, Update and pause handling
    // do nothing and the first one keeps the service.
    if (Ins() && Ins() != this) {
        engine::LogError("Creating the second instance of NotificationMgr...");
        return;
    }
    SetIns(this);
    isInstance_ = true;
}

void NotificationMgr::Start() {
    if (!isInstance_) return;
    if (!service_) {
        engine::LogWarning("NotificationMgr: no notification service; reminders and push registration are off");
        return;
    }
    engine::NotificationService::Events events;
    events.initialized = [this] { service_->SetBadge(0); };
    events.registrationId = [this](const std::string& provider, const std::string& id) { OnRegistrationId(provider, id); };
    events.pushRegistrationFailed = [](const std::string& error) {
        engine::LogError("NotificationMgr: push registration failed: " + error);
    };
    // Handlers are set before Initialize, so an event raised during that call already finds them.
    // They capture this, which is why OnDestroy replaces them with empty ones.
    service_->SetEvents(std::move(events));
    service_->Initialize();
    initialized = true;
    engine::LogInfo("NotificationMgr: notification service initialised");
}

void NotificationMgr::Update() {
    if (isInstance_ && service_) service_->Step();
}

void NotificationMgr::OnApplicationPause(bool paused) {
    if (!isInstance_) return;
    // Before Start has initialised the service, neither branch has an effect: SetLocalNotification
    // checks the same flag itself.
    if (paused) SetLocalNotification();
    else if (initialized) CancelAll();
}

void NotificationMgr::OnDestroy() {
    poll_.Cancel();
    registration_.reset();
    if (service_ && isInstance_) service_->SetEvents({});
    ClearIns(this);
}

void NotificationMgr::SetLocalNotification() {
    if (!initialized || !service_) return;
    // Clearing first makes a repeated pause replace the reminders instead of doubling them.
    CancelAll();
    const auto now = now_ ? now_() : std::chrono::system_clock::now();
    // Read after CancelAll has set the badge to 0, so the number does not grow from one pause to
    // the next. All reminders of this round share it.
    const int badge = service_->Badge() + 1;
    const content::DBMgr& strings = content::DBMgr::Ins();
    for (const PlannedReminder& planned : ReminderPlan::Plan(now, zone_, DailyFamilyProgress())) {
        engine::LocalNotification reminder;
        reminder.id = planned.id;
        reminder.first = planned.first;
        // 86400 seconds is 24 hours: each reminder repeats daily from its first time.
        reminder.interval = std::chrono::seconds{86400};
        reminder.title = strings.GetString(planned.titleKey);
        reminder.text = strings.GetString(planned.textKey);
        reminder.badge = badge;
        reminder.buttons = {"Open App"};
        service_->ScheduleRepeating(reminder);
    }
    scheduled_ = true;
}

void NotificationMgr::CancelAll() {
    if (!service_) return;
    service_->CancelAll();
    service_->SetBadge(0);
    scheduled_ = false;
}

void NotificationMgr::OnNotificationsEnabledToggleValueChanged(bool enabled) {
    if (service_ && service_->Enabled() != enabled) service_->SetEnabled(enabled);
}

std::string NotificationMgr::GenerateDeviceUniqueIdentifier() {
    base::PreferenceStore* store = store_;
    // A store set on this component wins; the game's store is only the fallback.
    if (!store)
        if (GameMgr* game = GameMgr::Ins()) store = game->preferenceStore();
    const std::string serviceId = service_ ? service_->DeviceToken() : std::string();
    if (!store) {
        // Without a store an id made now would change every run; the service's is all there is.
        engine::LogWarning("NotificationMgr: no preference store to keep a device id in");
        // A random id made here is not kept, so without a service token each call gives a
        // different one.
        return PushUserId::FromDeviceId(serviceId.empty() ? PushUserId::RandomDeviceId() : serviceId);
    }
    return PushUserId::FromDeviceId(PushUserId::DeviceId(serviceId, *store));
}

void NotificationMgr::OnRegistrationId(const std::string& provider, const std::string& id) {
    // Subscribed before the server checks, so topic messages do not depend on a push server being
    // set.
    service_->SubscribeTopic("all");
    if (serverText.empty()) {
        engine::LogInfo("NotificationMgr: no push server set; the registration id is not sent");
        return;
    }
    // Registration ids are personal data: never sent in the clear.
    if (!IsHttps(serverText)) {
        engine::LogError("SendRegistrationId Error : the push server address is not https:// and is not used");
        return;
    }
    WebManager* web = WebManager::Ins();
    if (!web) {
        engine::LogError("SendRegistrationId Error : no web manager to send with");
        return;
    }
    const std::string uid = GenerateDeviceUniqueIdentifier();
    // Replaces a registration still under way, so only the latest id is followed. The old timer is
    // cancelled below for the same reason: one poll at a time.
    registration_ = std::make_unique<engine::PushRegistration>(web->client(), serverText);
    registration_->Start(uid, provider, id);
    poll_.Cancel();
    poll_ = InvokeRepeating(kPollSeconds, kPollSeconds, [this] { PollRegistration(); });
}

void NotificationMgr::PollRegistration() {
    if (!registration_) return;
    const auto result = registration_->Poll();
    // No result yet: the timer stays and asks again. The first result, success or failure, ends
    // the polling, and a failed registration is not retried here.
    if (!result) return;
    poll_.Cancel();
    registration_.reset();
    if (result->success) engine::LogInfo("SendRegistrationId Success : " + result->text);
    else engine::LogError("SendRegistrationId Error : " + result->text);
}

}  // namespace online
