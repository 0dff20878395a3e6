// The client's reminders and push registration, before anyone signs in: the registration reaches the
// embedded server over HTTPS, going to the background schedules the reminders (logged in local time),
// coming back cancels them, and quitting schedules them again.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/program/run_overlay_store.h"
#include "engine/services/local_notification_service.h"
#include "engine/text/time_zone.h"
#include "online/game/game_mgr.h"
#include "online/notify/notification_mgr.h"
#include "tests/engine/io/log_capture.h"
#include "tests/support/screen_harness.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(NotificationScreen, RegistersForPushThenPauseAndQuitScheduleAndResumeCancels) {
    test::ScreenHarnessOptions options;
    options.road = {};  // no sign-in: the run waits at the sign-in choice
    test::ScreenHarness h(options);
    ASSERT_TRUE(h.ok()) << h.error();
    auto* mgr = online::NotificationMgr::Ins();
    ASSERT_NE(mgr, nullptr);
    auto* service = dynamic_cast<engine::LocalNotificationService*>(mgr->service());
    ASSERT_NE(service, nullptr);

    const auto serverLog = h.dataDir() / "server.log";
    ASSERT_TRUE(h.RunUntil(
        [&] { return ReadAll(serverLog).find("endpoint=push/register result=registered") != std::string::npos; }, 30));
    EXPECT_EQ(service->topics(), std::vector<std::string>{"all"});
    // A desktop has no service device id: the kept one is the one the user id came from.
    EXPECT_EQ(h.root().preferences().GetString("PushDeviceId", "").size(), 32u);

    test::LogCapture log;
    h.world().SetApplicationPaused(true);
    ASSERT_EQ(service->scheduled().size(), 1u);  // nobody signed in: no daily quest to remind of
    const auto& attendance = service->scheduled()[0];
    const engine::TimeZone zone = engine::TimeZone::Device();
    const auto local = zone.ToLocal(attendance.first);
    EXPECT_EQ(local - std::chrono::floor<std::chrono::days>(local), std::chrono::hours{13});
    EXPECT_GT(attendance.first, std::chrono::system_clock::now());
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const std::string& l) {
        return l.find("reminder 1") != std::string::npos && l.find(" 13:00:00 local time") != std::string::npos;
    }));
    h.world().SetApplicationPaused(false);
    EXPECT_TRUE(service->scheduled().empty());

    // Quitting with a daily quest under way schedules both.
    h.game().SetMyQuest(DB::Quest::KIND::Daily, 1, 101, 0);
    h.game().QuitGame();
    ASSERT_EQ(service->scheduled().size(), 2u);
    EXPECT_EQ(service->scheduled()[1].id, 2);
    EXPECT_EQ(zone.ToLocal(service->scheduled()[1].first) -
                  std::chrono::floor<std::chrono::days>(zone.ToLocal(service->scheduled()[1].first)),
              std::chrono::hours{19});
}

}  // namespace
