// Events: login once per UTC day, return after N days away, level-up once per new level; goods only,
// one reward per answer, and "nothing" is an answer, never an error.
#include <gtest/gtest.h>

#include "tests/server/fixtures/economy_fixture.h"

namespace {

using Data::ERRORCODE;
using Data::PROTOCOLDATA;
using test::kDay;
using test::kWednesdayNoon;

// Puts events straight into the store, asks for them as a player over the event endpoints, and
// checks the reward in the answer and the goods owned afterwards. A RewardMainType of 0 is the
// answer for no reward. Days pass by moving the server's clock, and a login after the move is what
// ends an absence.
class EconomyEvents : public test::EconomyTest {
protected:
    long long AddEvent(int type, int kind, int value, int paramN = 0, int loginFilter = 0,
                       long long from = kWednesdayNoon - kDay, long long to = kWednesdayNoon + 30 * kDay) {
        auto id = server().store().CreateEvent({0, type, from, to, kind, value, loginFilter, paramN});
        EXPECT_TRUE(id.ok());
        return id.value();
    }
    // The type picks the endpoint and, unless bodyType is given, also goes into the body.
    // Event(game, 0, 3) therefore sends type 3 to the login endpoint, a mismatch that pays
    // nothing.
    Data::ReceiveEventReward Event(test::GameClient& game, int endpointType, int bodyType = -1) {
        const char* file = endpointType == 0 ? "event_tool_reward_login.php"
                           : endpointType == 2 ? "event_tool_reward_levelup.php" : "event_tool_reward_return.php";
        const auto reply = game.Send(file, PROTOCOLDATA::EVENT, Data::ReceiveEventData{4, bodyType < 0 ? endpointType : bodyType});
        EXPECT_EQ(reply.code(), ERRORCODE::None);
        EXPECT_EQ(reply.packet.eDType, PROTOCOLDATA::EVENT);
        return reply.As<Data::ReceiveEventReward>();
    }
};

TEST_P(EconomyEvents, LoginPaysOncePerUtcDay) {
    auto game = NewPlayer();
    EXPECT_EQ(Event(*game, 0).RewardMainType, 0) << "no event is no error";
    AddEvent(0, 2, 3);
    AddEvent(0, 3, 1);                  // a song: never in an answer without a sub-type
    AddEvent(0, 1, 9, 0, 2);            // Google sign-ins only
    const auto paid = Event(*game, 0);
    EXPECT_EQ(paid.RewardMainType, 2);
    EXPECT_EQ(paid.RewardValue, 3);
    EXPECT_EQ(paid.EventType, 0);
    EXPECT_EQ(Event(*game, 0).RewardMainType, 0);
    // The 13 shoes are the 3 of the one paid event on top of 10 held before.
    EXPECT_EQ(Goods(*game).shoes, 13);
    const auto wrongType = Event(*game, 0, 3);
    EXPECT_EQ(wrongType.RewardMainType, 0);
    EXPECT_EQ(wrongType.EventType, 3);
    // Noon plus 12 hours is midnight UTC. Half a day is enough, so the limit goes by the date and
    // not by 24 hours since the last reward.
    server().clock().Set(kWednesdayNoon + 12 * 3600);  // the next UTC day
    EXPECT_EQ(Event(*game, 0).RewardValue, 3);
    EXPECT_TRUE(Songs(*game).empty());
}

TEST_P(EconomyEvents, TheEarliestStartingEventPaysFirst) {
    // Created first but begun a day later than the next one, so paying in order of creation would
    // give 5 before 1.
    AddEvent(0, 5, 7, 0, 0, kWednesdayNoon - 2 * kDay);
    AddEvent(0, 1, 1, 0, 0, kWednesdayNoon - 3 * kDay);
    AddEvent(0, 2, 1, 0, 0, kWednesdayNoon + 1);  // not begun
    auto game = NewPlayer();
    EXPECT_EQ(Event(*game, 0).RewardMainType, 1);
    EXPECT_EQ(Event(*game, 0).RewardMainType, 5);
    EXPECT_EQ(Event(*game, 0).RewardMainType, 0);
}

TEST_P(EconomyEvents, ReturnPaysAfterNDaysAwayOnce) {
    AddEvent(3, 5, 50, 7);
    auto game = NewPlayer();
    EXPECT_EQ(Event(*game, 3).RewardMainType, 0) << "a new player has not come back";
    server().clock().Advance(3 * kDay);
    Login(*game);
    EXPECT_EQ(Event(*game, 3).RewardMainType, 0) << "three days away";
    // Seven days after the last login meets the event's 7 exactly.
    server().clock().Advance(7 * kDay);
    Login(*game);
    const auto back = Event(*game, 3);
    EXPECT_EQ(back.RewardMainType, 5);
    EXPECT_EQ(back.RewardValue, 50);
    // Eight days away would qualify again, and on day 18 the event's 30 days are still running, so
    // just the earlier payment stands in the way.
    server().clock().Advance(8 * kDay);
    Login(*game);
    EXPECT_EQ(Event(*game, 3).RewardMainType, 0) << "once per event";
}

TEST_P(EconomyEvents, LevelUpPaysOncePerNewLevel) {
    AddEvent(2, 4, 1);
    auto game = NewPlayer();
    EXPECT_EQ(Event(*game, 2).RewardMainType, 0) << "level 1 is the start";
    GrantTo(*game, 7, "", 150);  // level 2
    EXPECT_EQ(Event(*game, 2).RewardMainType, 4);
    EXPECT_EQ(Event(*game, 2).RewardMainType, 0);
    GrantTo(*game, 7, "", 500);  // level 4: two levels, one reward
    EXPECT_EQ(Event(*game, 2).RewardValue, 1);
    EXPECT_EQ(Event(*game, 2).RewardMainType, 0);
    // One for reaching level 2 and one for the jump from 2 to 4.
    EXPECT_EQ(Goods(*game).rainbowShoes, 2);
}

RHYTHM_ON_EVERY_BACKEND(EconomyEvents);

}  // namespace
