// The manager on a stepped world with the desktop stand-in: background, foreground, the one instance,
// and a push address that is not HTTPS.
#include "online/notify/notification_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/services/local_notification_service.h"
#include "engine/text/date_text.h"
#include "online/game/game_mgr.h"
#include "tests/engine/io/log_capture.h"
#include "tests/support/memory_preferences.h"
#include "tests/support/stepped_world.h"

namespace {

using namespace std::chrono;

constexpr hours kZone{9};

struct Fixture {
    explicit Fixture(std::string push = "") {
        auto* go = world.world().CreateObject("Managers");
        go->SetActive(false);
        game = go->AddComponent<online::GameMgr>();
        game->SetPreferenceStore(&prefs);
        mgr = go->AddComponent<online::NotificationMgr>();
        mgr->SetService(&service);
        mgr->SetPreferenceStore(&prefs);
        mgr->SetClock([this] { return now; }, engine::TimeZone::Fixed(kZone));
        mgr->serverText = std::move(push);
        go->SetActive(true);
        world.Frames(2);  // Start initialises; the stand-in's events arrive a frame later
    }
    static system_clock::time_point Local(const char* text) { return *engine::ParseUtcDateTime(text) - kZone; }
    std::string FirstLocal(int i) const {
        return engine::FormatUtcDateTime(service.scheduled().at(i).first + kZone);
    }

    test::LogCapture log;
    // Before the world, whose components use them until it goes.
    test::MemoryPreferences prefs;
    engine::LocalNotificationService service{false};
    test::SteppedWorld world;
    online::GameMgr* game = nullptr;
    online::NotificationMgr* mgr = nullptr;
    system_clock::time_point now = Local("2027-01-02 20:30:00");
};

TEST(NotificationMgr, BackgroundSchedulesTheRemindersAndForegroundCancelsThem) {
    Fixture f;
    ASSERT_TRUE(f.mgr->initialized);
    EXPECT_EQ(f.service.topics(), std::vector<std::string>{"all"});

    // No daily family 1: the attendance reminder only.
    f.service.SetBadge(2);
    f.world.world().SetApplicationPaused(true);
    ASSERT_EQ(f.service.scheduled().size(), 1u);
    EXPECT_TRUE(f.mgr->scheduled());
    EXPECT_EQ(f.FirstLocal(0), "2027-01-03 13:00:00");
    f.world.world().SetApplicationPaused(false);
    EXPECT_TRUE(f.service.scheduled().empty());
    EXPECT_FALSE(f.mgr->scheduled());
    EXPECT_EQ(f.service.Badge(), 0);

    // Family 1 in progress, at 10:00: the quest reminder today at 19:00; a second pause replaces both.
    f.game->SetMyQuest(DB::Quest::KIND::Daily, 1, 101, 2);
    f.now = Fixture::Local("2027-01-02 10:00:00");
    f.service.SetBadge(4);
    f.world.world().SetApplicationPaused(true);
    f.world.world().SetApplicationPaused(false);
    f.world.world().SetApplicationPaused(true);
    ASSERT_EQ(f.service.scheduled().size(), 2u);
    for (const auto& r : f.service.scheduled()) {
        EXPECT_EQ(r.interval, seconds{86400});
        EXPECT_EQ(r.badge, 1);  // the badge was cleared on the way back in
        EXPECT_EQ(r.buttons, std::vector<std::string>{"Open App"});
        EXPECT_FALSE(r.title.empty());
    }
    EXPECT_EQ(f.service.scheduled()[0].id, 1);
    EXPECT_EQ(f.service.scheduled()[1].id, 2);
    EXPECT_EQ(f.FirstLocal(1), "2027-01-02 19:00:00");
    EXPECT_TRUE(std::any_of(f.log.lines.begin(), f.log.lines.end(),
                            [](const std::string& l) { return l.find("reminder 2") != std::string::npos; }));
}

TEST(NotificationMgr, KeepsOneInstanceAndNeverSendsTheRegistrationInTheClear) {
    Fixture f("http://127.0.0.1:9/push");
    EXPECT_FALSE(f.mgr->registering());
    EXPECT_TRUE(std::any_of(f.log.lines.begin(), f.log.lines.end(), [](const std::string& l) {
        return l.find("SendRegistrationId Error : the push server address is not https://") != std::string::npos;
    }));

    auto* other = f.world.world().CreateObject("Other")->AddComponent<online::NotificationMgr>();
    f.world.Frames(1);
    EXPECT_EQ(online::NotificationMgr::Ins(), f.mgr);
    EXPECT_NE(std::find(f.log.lines.begin(), f.log.lines.end(), "Creating the second instance of NotificationMgr..."),
              f.log.lines.end());
    other->SetLocalNotification();  // not initialised: does nothing
    EXPECT_TRUE(f.service.scheduled().empty());

    // The push user id stays the same for the device and is kept in the store.
    const std::string uid = f.mgr->GenerateDeviceUniqueIdentifier();
    EXPECT_EQ(uid.size(), 32u);
    EXPECT_EQ(f.mgr->GenerateDeviceUniqueIdentifier(), uid);
    EXPECT_EQ(f.prefs.GetString("PushDeviceId", "").size(), 32u);
}

}  // namespace
