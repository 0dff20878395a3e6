// The hand-over waits for the five answers whatever their order, happens once, and the event answers
// take no part; an attendance already shown today counts as answered.
#include <algorithm>
#include <array>

#include "engine/text/local_time.h"
#include "online/game/server_date.h"
#include "tests/online/account/login_fixture.h"

namespace online::test {
namespace {

using Data::PROTOCOLDATA;

// Runs the popup's answer handling with no server: tests pass answers straight to ReceivePK and
// count calls of the login's next hook. The template library is built from the stepped world's
// registry, so it must be declared after the world.
struct HandOver : ::testing::Test {
    OnlineTables tables;
    ::test::MemoryPreferences store;
    ::test::SteppedWorld stepped{::test::WorldOptions{60, 1000, {&RegisterForLogin}}};
    engine::TemplateLibrary library{stepped.registry()};
    RecordingPopup popup;
    GameMgr* game = nullptr;
    Login* login = nullptr;
    int nextCalls = 0;

    void SetUp() override {
        ASSERT_TRUE(library.AddFile("UserInfoPopup", std::string(RHYTHM_TEMPLATES_DIR) + "/userinfopopup/UserInfoPopup.json"));
        auto* managers = stepped.world().CreateObject("Managers");
        // Managers stays inactive until the preference store and the error popup are set, so both
        // are in place when it becomes active.
        managers->SetActive(false);
        game = managers->AddComponent<GameMgr>();  // no web manager: the follow-up requests go nowhere
        game->SetPreferenceStore(&store);
        game->errorPopUp = &popup;
        managers->SetActive(true);
        auto* root = stepped.world().CreateObject("Login");
        login = root->AddComponent<Login>();
        login->setup->next = [this] { ++nextCalls; };
        stepped.Frame();
    }
    // Game objects hold pointers to the store and the recording popup, so they are destroyed here,
    // before the fixture's members go.
    void TearDown() override { stepped.world().DestroyAll(); }
    UserInfoPopUp* NewPopup() {
        auto made = library.Find("UserInfoPopup")->Instantiate(stepped.world(), &login->gameObject());
        return made ? made.value()->GetComponent<UserInfoPopUp>() : nullptr;
    }
};

TEST_F(HandOver, AllFiveAnswersInAnyOrderThenOnce) {
    std::array<PROTOCOLDATA, 5> kinds{PROTOCOLDATA::CHECK_ADS, PROTOCOLDATA::PLAYER_SONG_LIST, PROTOCOLDATA::PLAYER_DAILY_CHECK,
                                      PROTOCOLDATA::PLAYER_QUEST_INFO, PROTOCOLDATA::GET_MY_SSS_REWARD_LIST};
    // next_permutation returns false after the last order in sorting sequence, so starting from
    // anything but the sorted one would skip orders.
    std::sort(kinds.begin(), kinds.end());
    int orders = 0;
    do {
        nextCalls = 0;
        UserInfoPopUp* popup = NewPopup();
        ASSERT_TRUE(popup);
        // If the event answer counted, the hand-over would come after four of the five, and the
        // check before the last answer would fail.
        popup->ReceivePK({PROTOCOLDATA::EVENT, R"({"RewardMainType":1,"RewardValue":5,"EventType":0})"});
        for (size_t i = 0; i < kinds.size(); ++i) {
            EXPECT_EQ(nextCalls, 0) << "handed over before answer " << i;
            // An empty record is enough: it is the arrival of each kind that counts, not its
            // content.
            popup->ReceivePK({kinds[i], "{}"});
        }
        EXPECT_EQ(nextCalls, 1);
        popup->ReceivePK({PROTOCOLDATA::CHECK_ADS, "{}"});  // a late repeat changes nothing
        EXPECT_EQ(nextCalls, 1);
        // The popup goes, and a frame runs, before the next order starts with a new one that has
        // no answers yet.
        stepped.world().Destroy(&popup->gameObject());
        stepped.Frame();
        ++orders;
    } while (std::next_permutation(kinds.begin(), kinds.end()));
    // Five different kinds have 5! = 120 orders; two equal kinds would give fewer.
    EXPECT_EQ(orders, 120);
}

TEST_F(HandOver, AnAttendanceShownTodayNeedsNoAttendanceAnswer) {
    // The day is written before the popup is made, and is taken from the game's own clock in UTC,
    // not from the machine's local date.
    store.SetInt("ShowDailyCheckDay", engine::DayOfYear(game->UtcNow(), engine::TimeZone::Utc()));
    UserInfoPopUp* popup = NewPopup();
    ASSERT_TRUE(popup);
    for (auto kind : {PROTOCOLDATA::PLAYER_SONG_LIST, PROTOCOLDATA::CHECK_ADS, PROTOCOLDATA::GET_MY_SSS_REWARD_LIST})
        popup->ReceivePK({kind, "{}"});
    // Three answers are in and the quest answer is still out, so the attendance shown today stands
    // for one answer and no more.
    EXPECT_EQ(nextCalls, 0);
    popup->ReceivePK({PROTOCOLDATA::PLAYER_QUEST_INFO, "{}"});
    EXPECT_EQ(nextCalls, 1);
}

TEST_F(HandOver, AnswersWithUnreadableDatesKeepTheOldOnesAndStillCount) {
    UserInfoPopUp* popup = NewPopup();
    ASSERT_TRUE(popup);
    const TimePoint before = game->MyInfo.LimitAdsDateTime1;
    // The first date is unreadable and the second is good, which shows that each field is read by
    // itself: one bad date does not stop the other from being taken.
    popup->ReceivePK({PROTOCOLDATA::CHECK_ADS, R"({"LimitAdsTime1":"not a date","LimitAdsTime2":"2027-01-02 10:00:00"})"});
    EXPECT_EQ(game->MyInfo.LimitAdsDateTime1, before);
    EXPECT_EQ(FormatServerDate(game->MyInfo.LimitAdsDateTime2), "2027-01-02 10:00:00");
    EXPECT_TRUE(popup->flagRecvPK.Is(UserInfoPopUp::kCheckAds));
    // A sign-in answer whose server time is not a date keeps the clock offset at 0.
    popup->ReceivePK({PROTOCOLDATA::LOGIN, R"({"LType":4,"GameID":"gid","NickName":"N","GameID_Number":7,"ServerTime":"soon"})"});
    EXPECT_EQ(game->timeDiff_toServer.count(), 0);
    // The number from the same record is stored, so the bad time did not cause the whole answer to
    // be dropped.
    EXPECT_EQ(game->MyInfo.GameID_Number, 7);
}

}  // namespace
}  // namespace online::test
