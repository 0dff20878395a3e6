// The ring template in a headless host: its cards, dragging, tapping, keys, filters and the empty state.
// The sample list on AllTune for a player who owns "shoe": free2, shoe, gold, free1, orig (drop songs
// are hidden until unlocked; noSingle has no single chart).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/select/scroll_item_music_select.h"
#include "app/select/scroll_music_select.h"
#include "app/select/scroll_sound.h"
#include "app/select/ui_change_music_channel.h"
#include "app/select/ui_change_music_level.h"
#include "engine/input/input_event.h"
#include "engine/input/input_state.h"
#include "engine/render/fill_image.h"
#include "engine/render/label.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/focus_group.h"
#include "tests/app/select/ring_scene.h"

namespace app::test {
namespace {

ScrollItem_MusicSelect& Card(RingScene& s, int k) { return *s.ring().Items()[static_cast<std::size_t>(k)]; }

std::string FrontSong(RingScene& s) {
    auto* card = s.ring().CurrentItemList();
    return card ? card->TableKey() : std::string();
}

bool OnWholeCard(const Scroll_MusicSelect& ring) {
    const float per = ring.Ring().Layout().DegreesPerCard();
    const float a = ring.Ring().Motion().Angle() / per;
    return std::abs(a - std::round(a)) < 1e-3f;
}

TEST(RingScene, BuildsTwentyFourCardsRoundThePivotWithTheLastSongInFront) {
    RingScene s;
    auto& ring = s.ring();
    ASSERT_EQ(ring.Items().size(), 24u);
    EXPECT_EQ(Card(s, 0).gameObject().name(), "Item01");
    for (int k = 1; k < 24; ++k) {
        char name[16];
        std::snprintf(name, sizeof name, "Item%02d", k + 1);
        EXPECT_EQ(Card(s, k).gameObject().name(), name);
        EXPECT_EQ(Card(s, k).gameObject().parent(), ring.mainObject);
    }
    // The front card stands at the front point, the largest; its neighbours one spacing aside, smaller.
    const engine::Vec3 front = ring.target->transform().position();
    EXPECT_NEAR(Card(s, 0).transform().position().x, front.x, 0.01f);
    EXPECT_NEAR(Card(s, 0).transform().position().z, front.z, 0.01f);
    EXPECT_NEAR(Card(s, 0).transform().localScale().x, 1.1f, 1e-4f);
    EXPECT_NEAR(Card(s, 1).transform().localScale().x, 0.8f, 1e-3f);
    EXPECT_NEAR(Card(s, 6).transform().localScale().x, 0.6f, 1e-4f);
    EXPECT_GT(Card(s, 1).transform().position().x, front.x);

    EXPECT_EQ(FrontSong(s), "free2");
    EXPECT_EQ(Card(s, 1).TableKey(), "shoe");
    EXPECT_EQ(Card(s, 23).TableKey(), "orig");  // the list runs on behind the front as a loop
    EXPECT_EQ(s.songEvents, (std::vector<std::string>{"0/5/free2"}));
    EXPECT_EQ(s.screen().info.Index, "free2");
    // Each card asked for its picture once; only the front card shows the highlight.
    EXPECT_EQ(std::count(s.screen().pictures.begin(), s.screen().pictures.end(), "free2"),
              std::count_if(ring.Items().begin(), ring.Items().end(), [](auto* c) { return c->TableKey() == "free2"; }));
    for (int k = 0; k < 24; ++k) EXPECT_EQ(Card(s, k).Select->activeSelf(), k == 0) << k;
    EXPECT_TRUE(ring.SelectVP->activeSelf());
}

TEST(RingScene, DragThenReleaseLandsOnAWholeCardAndRaisesTheFrontSongOnce) {
    struct Case {
        float dx;
        int steps;
    };
    // Left turns the ring forward (the cards follow the finger), right turns it back; a slow and a quick one.
    for (const Case c : {Case{-300, 15}, Case{-150, 5}, Case{260, 13}}) {
        SCOPED_TRACE(c.dx);
        RingScene s;
        s.songEvents.clear();
        s.Drag(s.Centre(), c.dx, c.steps);
        ASSERT_TRUE(s.Settle());
        EXPECT_TRUE(OnWholeCard(s.ring()));
        EXPECT_EQ(s.ring().CurrentListIndex(), s.ring().Ring().Layout().FrontCardAt(s.ring().Ring().Motion().Angle()));
        EXPECT_NE(s.ring().CurrentListIndex(), 0);
        EXPECT_EQ(c.dx < 0, s.ring().CurrentListIndex() < 12);
        const std::string song = FrontSong(s);
        ASSERT_EQ(s.songEvents.size(), 1u);
        EXPECT_EQ(s.songEvents[0], std::to_string(s.ring().Ring().CurrentSongListIndex()) + "/5/" + song);
        EXPECT_EQ(s.screen().info.Index, song);
        // The press began on the front card, but a drag is no tap.
        EXPECT_EQ(s.screen().calls, std::vector<std::string>{});
        s.Frames(30);
        EXPECT_EQ(s.songEvents.size(), 1u);
    }
}

TEST(RingScene, APressThatMovesLessThanThreePixelsIsATapAndOneThatMovesMoreIsNot) {
    struct Case {
        float dx;
        std::vector<std::string> calls;
    };
    // 6 pixels is a drag for the ring but still under the buttons' own drag threshold: only one of
    // the two may act.
    for (const Case& c : {Case{2, {"start:free2"}}, Case{6, {}}, Case{-6, {}}}) {
        SCOPED_TRACE(c.dx);
        RingScene s;
        s.Drag(s.Centre(), c.dx, 2);
        ASSERT_TRUE(s.Settle());
        EXPECT_EQ(s.screen().calls, c.calls);
        EXPECT_EQ(s.ring().CurrentListIndex(), 0);
        EXPECT_TRUE(OnWholeCard(s.ring()));
    }
}

TEST(RingScene, OnlyAPressOnTheRingDragsAndACancelledTouchStillLandsOnACard) {
    RingScene s;
    auto& ring = s.ring();
    auto touch = [&](engine::InputEventType type, engine::Vec2 at) {
        engine::InputEvent e;
        e.type = type;
        e.time = s.host().now();
        e.touch_id = 5;
        e.position = at;
        s.host().QueueInput(e);
        s.Frames(1);
    };
    // Over the UI (the channel icon) and over the screen's bottom bar: the ring stays.
    const engine::Vec2 bottomBar{s.Centre().x, s.uiCamera().WorldToScreen({0, -450, 0}).y};
    for (const engine::Vec2 from : {s.OnUi(*ring.currentChannelIcon), bottomBar}) {
        touch(engine::InputEventType::kTouchDown, from);
        touch(engine::InputEventType::kTouchMove, {from.x - 200, from.y});
        touch(engine::InputEventType::kTouchUp, {from.x - 200, from.y});
        EXPECT_FALSE(ring.IsMoving());
        EXPECT_EQ(ring.Ring().Motion().Angle(), 0);
    }
    // A drag the system takes away mid-way: no fling, but the ring comes to rest on a whole card.
    s.songEvents.clear();
    touch(engine::InputEventType::kTouchDown, s.Centre());
    touch(engine::InputEventType::kTouchMove, {s.Centre().x - 100, s.Centre().y});
    touch(engine::InputEventType::kTouchMove, {s.Centre().x - 300, s.Centre().y});
    touch(engine::InputEventType::kTouchCancel, {s.Centre().x - 300, s.Centre().y});
    ASSERT_TRUE(s.Settle());
    EXPECT_TRUE(OnWholeCard(ring));
    EXPECT_EQ(ring.CurrentListIndex(), 1);  // 18.75 degrees: the nearest card
    EXPECT_EQ(s.songEvents, (std::vector<std::string>{"1/5/shoe"}));
}

TEST(RingScene, TapOnASideCardTurnsItToTheFrontWithoutOpeningAnything) {
    RingScene s;
    s.songEvents.clear();
    s.Tap(s.OnRing(Card(s, 2).gameObject()));
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.ring().CurrentListIndex(), 2);
    EXPECT_TRUE(OnWholeCard(s.ring()));
    EXPECT_EQ(s.songEvents, (std::vector<std::string>{"2/5/gold"}));
    EXPECT_EQ(s.screen().calls, std::vector<std::string>{});
    // The card on the left, the short way round.
    s.Tap(s.OnRing(Card(s, 1).gameObject()));
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.ring().CurrentListIndex(), 1);
}

TEST(RingScene, TapOnTheFrontCardOpensWhatTheSongsLockAsksFor) {
    struct Case {
        int card;  // brought to the front by keys first
        const char* call;
    };
    RingScene s;
    for (const Case c : {Case{0, "start:free2"}, Case{1, "start:shoe"}, Case{2, "unlock:gold"},
                         Case{3, "download:free1"}, Case{4, "unlock:orig"}}) {
        SCOPED_TRACE(c.call);
        while (s.ring().CurrentListIndex() != c.card) {
            s.Key(engine::kKeyRight);
            ASSERT_TRUE(s.Settle());
        }
        s.screen().calls.clear();
        s.Tap(s.OnRing(Card(s, c.card).gameObject()));
        EXPECT_EQ(s.screen().calls, std::vector<std::string>{c.call});
    }
    // The download's progress uncovers the card; when it is done the card looks at its lock again.
    ScrollItem_MusicSelect& free1 = Card(s, 3);
    EXPECT_TRUE(free1.Lock().showDownload);
    ASSERT_TRUE(s.screen().progress);
    s.screen().progress(40);
    EXPECT_NEAR(free1.LockBG->GetComponent<engine::FillImage>()->fill_amount(), 0.6f, 1e-5f);
    s.downloaded().insert("free1");
    s.screen().finished();
    EXPECT_FALSE(free1.Lock().showDownload);
    EXPECT_FALSE(free1.LockBG->activeSelf());
    EXPECT_FALSE(free1.DownloadIcon->activeSelf());
    s.screen().calls.clear();
    s.Tap(s.OnRing(free1.gameObject()));  // from the side: it turns to the front first
    ASSERT_TRUE(s.Settle());
    s.Tap(s.OnRing(free1.gameObject()));
    EXPECT_EQ(s.screen().calls, std::vector<std::string>{"start:free1"});
}

TEST(RingScene, CardsShowTheirSongsLockTextsAndPicture) {
    RingScene s;
    ScrollItem_MusicSelect& gold = Card(s, 2);
    EXPECT_TRUE(gold.IsLocked());
    EXPECT_TRUE(gold.LockTypeIcon->activeSelf());
    EXPECT_EQ(gold.LockTypeIcon->GetComponent<engine::SpriteRenderer>()->sprite(), "lock_goldshoes");
    EXPECT_FALSE(gold.DownloadIcon->activeSelf());
    EXPECT_EQ(gold.textSongName->GetComponent<engine::Label>()->text(), "gold title");
    EXPECT_EQ(gold.textAts->GetComponent<engine::Label>()->text(), "gold artist");
    EXPECT_EQ(gold.textBPM->GetComponent<engine::Label>()->text(), "BPM 150");
    ScrollItem_MusicSelect& free1 = Card(s, 3);
    EXPECT_TRUE(free1.LockBG->activeSelf());
    EXPECT_TRUE(free1.DownloadIcon->activeSelf());
    EXPECT_FALSE(free1.LockTypeIcon->activeSelf());

    // Pictures come back one by one; one for a song the card no longer shows is dropped.
    EXPECT_TRUE(gold.waittingRenderer->activeSelf());
    auto& pending = s.screen().pending;
    ASSERT_FALSE(pending.empty());
    pending.front()("not-this-card", engine::Error{"not this card's"});
    EXPECT_TRUE(Card(s, 0).waittingRenderer->activeSelf());
    pending.front()("free2", engine::Error{"no PV bundle"});  // the bundle is missing: still no picture, and no crash
    EXPECT_FALSE(Card(s, 0).IsPictureShown());
}

TEST(RingScene, ArrowKeysTurnByOneCardAndChangeTheLevel) {
    RingScene s;
    s.songEvents.clear();
    s.Key(engine::kKeyRight);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(FrontSong(s), "shoe");
    s.Key(engine::kKeyLeft);
    s.Key(engine::kKeyLeft);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.ring().CurrentListIndex(), 23);
    EXPECT_EQ(FrontSong(s), "orig");
    EXPECT_EQ(s.songEvents.back(), "4/5/orig");

    // Up: the next level that occurs (free1's 1); the list holds its songs only; Down goes back to all.
    s.songEvents.clear();
    s.Key(engine::kKeyUp);
    EXPECT_EQ(s.ring().CurrentLevel(), 1);
    EXPECT_EQ(s.levelEvents, std::vector<int>{1});
    EXPECT_EQ(s.ring().MaxSongListCount(), 1);
    EXPECT_EQ(s.songEvents, (std::vector<std::string>{"0/1/free1"}));
    s.Key(engine::kKeyUp);
    EXPECT_EQ(s.ring().CurrentLevel(), 3);
    s.Key(engine::kKeyDown);
    s.Key(engine::kKeyDown);
    EXPECT_EQ(s.ring().CurrentLevel(), 0);
    EXPECT_EQ(s.ring().MaxSongListCount(), 5);
    s.Key(engine::kKeyDown);  // already at "all"
    EXPECT_EQ(s.levelEvents, (std::vector<int>{1, 3, 1, 0}));

    // The channel's position went with the shorter list: the front card now holds the first song.
    // Enter opens it, as a tap on it would.
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(FrontSong(s), "free2");
    s.screen().calls.clear();
    s.Key(engine::kKeyReturn);
    EXPECT_EQ(s.screen().calls, std::vector<std::string>{"start:free2"});
}

TEST(RingScene, KeysAndDragsWaitWhileAPopupHasTheKeyboard) {
    RingScene s;
    engine::GameObject* popup = s.host().world().CreateObject("Popup", &s.root());
    popup->AddComponent<engine::UiFocusGroup>();  // modal
    s.Frames(1);
    s.Key(engine::kKeyRight);
    s.Key(engine::kKeyUp);
    s.Key(engine::kKeyReturn);
    s.Frames(30);
    EXPECT_EQ(s.ring().CurrentListIndex(), 0);
    EXPECT_EQ(s.ring().CurrentLevel(), 0);
    EXPECT_EQ(s.screen().calls, std::vector<std::string>{});
    s.host().world().Destroy(popup);
    s.Frames(1);
    s.Key(engine::kKeyRight);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(s.ring().CurrentListIndex(), 1);
}

TEST(RingScene, PanelsOpenFromTheirIconsAndTheirButtonsChangeTheFilters) {
    RingScene s;
    auto& ring = s.ring();
    EXPECT_FALSE(ring.IsChannelPanelOpen());
    s.Tap(s.OnUi(*ring.currentChannelIcon));
    s.Frames(30);
    EXPECT_TRUE(ring.IsChannelPanelOpen());
    EXPECT_FALSE(ring.currentChannelIcon->activeSelf());

    // GoldShoes (channel 3) lists "gold" alone.
    engine::GameObject* gold = ring.channelList->Find("Channel3");
    ASSERT_NE(gold, nullptr);
    s.songEvents.clear();
    s.Tap(s.OnUi(*gold));
    EXPECT_EQ(ring.CurrentChannel(), select::CHANNEL::GoldShoes);
    EXPECT_EQ(s.channelEvents, std::vector<int>{3});
    EXPECT_EQ(s.songEvents, (std::vector<std::string>{"0/1/gold"}));
    EXPECT_EQ(s.screen().info.Channel, 3);
    EXPECT_TRUE(gold->GetComponent<UIChangeMusicChannel>()->IsPressed());
    EXPECT_FALSE(ring.channelList->Find("Channel0")->GetComponent<UIChangeMusicChannel>()->IsPressed());
    s.Frames(30);
    EXPECT_FALSE(ring.IsChannelPanelOpen());
    EXPECT_TRUE(ring.currentChannelIcon->activeSelf());
    EXPECT_EQ(ring.currentChannelIcon->GetComponent<engine::SpriteRenderer>()->sprite(), "channel_icon_goldshoeshoe");

    // The level panel shows "all" and the levels that occur (gold's 12).
    s.Tap(s.OnUi(*ring.currentLevelIcon));
    s.Frames(30);
    ASSERT_TRUE(ring.IsLevelPanelOpen());
    std::vector<int> shown;
    for (const auto& child : ring.levelList->children())
        if (child->activeSelf()) shown.push_back(child->GetComponent<UIChangeMusicLevel>()->Level);
    EXPECT_EQ(shown, (std::vector<int>{0, 12}));
    s.Tap(s.OnUi(*ring.levelList->Find("Level12")));
    EXPECT_EQ(ring.CurrentLevel(), 12);
    EXPECT_EQ(ring.currentLevelIcon->GetComponent<engine::SpriteRenderer>()->sprite(), "channel_level_12");
}

TEST(RingScene, AChannelWithoutSongsIsRefusedWithTheNoSongsText) {
    RingScene s;  // no drop song unlocked
    auto& ring = s.ring();
    s.Tap(s.OnUi(*ring.currentChannelIcon));
    s.Frames(30);
    s.Tap(s.OnUi(*ring.channelList->Find("Channel4")));
    EXPECT_EQ(ring.CurrentChannel(), select::CHANNEL::AllTune);
    EXPECT_EQ(s.screen().calls, std::vector<std::string>{"error:No songs here"});
}

TEST(RingScene, AnEmptyListShowsTheEmptyStateAndRaisesNoSongEvent) {
    // A level no song has (set from code; its button would not be shown).
    RingScene s;
    auto& ring = s.ring();
    s.songEvents.clear();
    ring.SetChangeLevel(29);
    s.Frames(2);
    EXPECT_EQ(ring.MaxSongListCount(), 0);
    EXPECT_TRUE(ring.emptyState->activeSelf());
    EXPECT_EQ(ring.emptyState->GetComponent<engine::Label>()->text(), "No songs here");
    for (auto* card : ring.Items()) {
        EXPECT_FALSE(card->HasSong());
        EXPECT_FALSE(card->content->activeSelf());
    }
    EXPECT_FALSE(ring.SelectVP->activeSelf());
    // The ring still turns, and says nothing about songs.
    s.Drag(s.Centre(), -200, 8);
    ASSERT_TRUE(s.Settle());
    s.Key(engine::kKeyRight);
    ASSERT_TRUE(s.Settle());
    s.Key(engine::kKeyReturn);
    s.Tap(s.Centre());
    s.Frames(5);
    EXPECT_EQ(s.songEvents, std::vector<std::string>{});
    EXPECT_EQ(s.screen().calls, std::vector<std::string>{});
    // Back to all levels: the cards fill again.
    ring.SetChangeLevel(0);
    s.Frames(1);
    EXPECT_FALSE(ring.emptyState->activeSelf());
    EXPECT_EQ(s.songEvents.size(), 1u);
    EXPECT_TRUE(ring.CurrentItemList()->HasSong());
}

TEST(RingScene, TheClickSoundsOncePerCardReachingTheFrontUnlessMuted) {
    RingScene s;
    auto* sound = s.ring().scrollSound->GetComponent<ScrollSound>();
    s.Key(engine::kKeyRight);
    ASSERT_TRUE(s.Settle());
    EXPECT_EQ(sound->Clicks(), 1);
    // Muted for 0.2 s: a quick drag past a card says nothing, the next card after that clicks.
    sound->SetSound();
    engine::InputEvent e;
    e.touch_id = 3;
    auto touch = [&](engine::InputEventType type, float x) {
        e.type = type;
        e.time = s.host().now();
        e.position = {x, s.Centre().y};
        s.host().QueueInput(e);
        s.Frames(1);
    };
    const float x = s.Centre().x;
    touch(engine::InputEventType::kTouchDown, x);
    touch(engine::InputEventType::kTouchMove, x - 130);
    touch(engine::InputEventType::kTouchMove, x - 400);  // 25 degrees at 80 / 1280 a pixel, from card 1
    EXPECT_EQ(s.ring().CurrentListIndex(), 3);
    EXPECT_EQ(sound->Clicks(), 1);
    s.Frames(15);
    touch(engine::InputEventType::kTouchMove, x - 640);
    EXPECT_EQ(s.ring().CurrentListIndex(), 4);
    EXPECT_EQ(sound->Clicks(), 2);
    touch(engine::InputEventType::kTouchUp, x - 640);
}

}  // namespace
}  // namespace app::test
