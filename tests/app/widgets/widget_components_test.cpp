// The widgets on a stepped world: frame animations end on time, the tooltip needs its full press, the
// goods display follows the goods-changed event, labels read the string table, tabs keep one pressed,
// timed hiding, and a 3D tap seen through a camera.
#include <gtest/gtest.h>

#include "app/widgets/shiny_fx.h"
#include "app/widgets/tab_button.h"
#include "app/widgets/ui_button_event.h"
#include "app/widgets/ui_ef_animation.h"
#include "app/widgets/ui_ef_animation_sprite.h"
#include "app/widgets/ui_goods_info.h"
#include "app/widgets/ui_label_outline.h"
#include "app/widgets/ui_nickname_lv_info.h"
#include "app/widgets/ui_tab_group.h"
#include "app/widgets/ui_time_event.h"
#include "app/widgets/ui_tooltip_event.h"
#include "app/widgets/ui_tooltip_popup.h"
#include "app/widgets/widget_components.h"
#include "content/db_mgr.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/ui/ui_components.h"
#include "online/game/game_mgr.h"
#include "tests/support/stepped_world.h"

namespace app::test {
namespace {

// GoogleTest builds a new fixture for each test, so objects never carry over from one test to the
// next. Strings put in through DBMgr::Ins() are not held by the fixture, so the tests use
// different keys.
struct WidgetWorld : ::testing::Test {
    ::test::SteppedWorld stepped{{.components = {engine::RegisterEngineComponents, RegisterWidgetComponents}}};
    engine::World& world = stepped.world();

    engine::GameObject* Make(const char* name, engine::GameObject* parent = nullptr) {
        return world.CreateObject(name, parent);
    }
};

// The speed is the time of one whole run, not of one frame: four frames at speed 1 last 0.25 s
// each. A run that doesn't loop then emits onClose and hides the object, while a looping one goes
// on with neither.
TEST_F(WidgetWorld, ASingleFrameAnimationClosesAboutItsSpeedAfterPlay) {
    const struct { bool loop; bool closed; } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases) {
        engine::GameObject* o = Make("Anim");
        o->AddComponent<engine::SpriteRenderer>();
        auto* anim = o->AddComponent<UIEFAnimation>();
        anim->list = {"a", "b", "c", "d"};
        anim->speed = 1;
        anim->isLoop = c.loop;
        int closes = 0;
        double closed_at = -1;
        auto conn = anim->onClose.Connect([&] {
            ++closes;
            closed_at = world.clocks().real_time;
        });
        // One frame runs before Play and the start time is read after it, so the measured time
        // covers the animation alone.
        stepped.Frame();
        const double start = world.clocks().real_time;
        anim->Play();
        EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->sprite(), "a");
        // 0.3 s falls between 0.25 and 0.5, the time of the second frame.
        stepped.Advance(0.3);
        EXPECT_EQ(o->GetComponent<engine::SpriteRenderer>()->sprite(), "b");
        // 1.3 s after Play in total, past the 1 s end, so a looping run has already started over
        // and must still be visible.
        stepped.Advance(1.0);
        EXPECT_EQ(closes, c.closed ? 1 : 0);
        EXPECT_EQ(o->activeSelf(), !c.closed);
        if (c.closed) {
            // The end is noticed on a frame, not at the exact moment. 0.05 s is three frames of
            // 1/60 s.
            EXPECT_NEAR(closed_at - start, 1.0, 0.05);
        }
        world.Destroy(o);
    }
}

// With an empty list Play hides the object at once, before a frame has run. The object version
// takes child names as its list and keeps the current child active, the others inactive.
TEST_F(WidgetWorld, AnEmptyAnimationHidesAndObjectFramesShowOneChild) {
    auto* empty = Make("Empty")->AddComponent<UIEFAnimation>();
    empty->Play();
    EXPECT_FALSE(empty->gameObject().activeSelf());

    engine::GameObject* o = Make("Objects");
    for (const char* n : {"f0", "f1", "f2"}) Make(n, o);
    auto* anim = o->AddComponent<UIEFAnimation_go>();
    anim->list = {"f0", "f1", "f2"};
    // Three children in 0.9 s is 0.3 s each, so after 0.35 s the second one, f1, is showing.
    anim->speed = 0.9f;
    anim->isLoop = true;
    stepped.Frame();
    anim->Play();
    stepped.Advance(0.35);
    EXPECT_FALSE(o->Find("f0")->activeSelf());
    EXPECT_TRUE(o->Find("f1")->activeSelf());
    EXPECT_FALSE(o->Find("f2")->activeSelf());
    // Stop hides the object that holds the frames, not just the current child.
    anim->Stop();
    EXPECT_FALSE(o->activeSelf());

    // The kit's sprite animation shows only with frames.
    engine::GameObject* s = Make("Sprite");
    s->AddComponent<engine::SpriteRenderer>();
    auto* sprite = s->AddComponent<UIEFAnimation_Sprite>();
    // Turned off so that the frame below can't start the animation and the explicit Play calls
    // decide what is seen.
    sprite->play_on_start = false;
    stepped.Frame();
    sprite->Play();
    EXPECT_FALSE(s->activeSelf());
    sprite->frames = {"x", "y"};
    // The object was hidden by the Play without frames, so this call has to activate it again as
    // well as start it.
    sprite->Play();
    EXPECT_TRUE(s->activeSelf());
    EXPECT_TRUE(sprite->is_playing());
}

// Nothing here links the tip to the popup by hand; the press has to reach it by itself. The string
// is set before the press, since the popup shows the table's text for Key and not the key.
TEST_F(WidgetWorld, TheTooltipNeedsTheWholeDelay) {
    content::DBMgr::Ins().mStringTable.Set("Tip.Test", "A helpful tip");
    engine::GameObject* popup_object = Make("Tooltip");
    engine::GameObject* text = Make("Text", popup_object);
    text->AddComponent<engine::Label>();
    auto* popup = popup_object->AddComponent<UITooltipPopup>();
    popup->uiText = text;
    auto* tip = Make("Icon")->AddComponent<UITooltipEvent>();
    tip->Key = "Tip.Test";
    stepped.Frame();
    // The delay is left at its default, which these two holds place between 0.9 and 1.05 s. The
    // short hold comes first, so a popup shown too early can't be confused with one left from the
    // long hold.
    const struct { double held; bool shown; } cases[] = {{0.9, false}, {1.05, true}};
    for (const auto& c : cases) {
        engine::PointerEvent e;
        e.screen = {1200, 700};
        tip->OnPress(true, e);
        stepped.Advance(c.held);
        EXPECT_EQ(popup->shown(), c.shown) << c.held;
        if (c.shown) {
            EXPECT_EQ(text->GetComponent<engine::Label>()->text(), "A helpful tip");
            // Kept inside: the popup's right edge stays left of the screen's right edge.
            EXPECT_LT(popup_object->transform().localPosition().x, 960 - 86.8f);
        }
        // Releasing hides the popup at once, with no frame in between, and leaves it hidden for
        // the next case.
        tip->OnPress(false, e);
        EXPECT_FALSE(popup->shown());
    }
}

TEST_F(WidgetWorld, LabelsReadTheStringTableOrShowTheKey) {
    content::DBMgr::Ins().mStringTable.Set("Widget.Known", "Known text");
    const struct { const char* key; const char* text; } cases[] = {
        {"Widget.Known", "Known text"}, {"Widget.NotInTable", "Widget.NotInTable"},
    };
    for (const auto& c : cases) {
        engine::GameObject* o = Make("Label");
        // The object stays inactive until the key is set, so the component first becomes active
        // with its key in place. The text is checked straight after activation, without running a
        // frame.
        o->SetActive(false);
        auto* label = o->AddComponent<engine::Label>();
        o->AddComponent<UILabel_OutLine>()->key = c.key;
        o->SetActive(true);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_GT(label->outline(), 0);
    }
}

// The display reads its first amount from MyInfo and later amounts from the event. The test never
// changes MyInfo.Goods after the start, so the new numbers can come from nowhere but the event.
TEST_F(WidgetWorld, GoodsFollowTheGoodsChangedEvent) {
    engine::GameObject* holder = Make("_GameMgr");
    holder->SetActive(false);
    auto* game = holder->AddComponent<online::GameMgr>();
    holder->SetActive(true);
    // Set before the display is made, so its first frame finds the amounts. The first entry, 100,
    // is the one shown, as the test leaves the display's kind of goods at its default.
    game->MyInfo.Goods = {100, 7, 0, 0};
    engine::GameObject* o = Make("Goods");
    engine::GameObject* icon = Make("Icon", o);
    icon->AddComponent<engine::SpriteRenderer>();
    engine::GameObject* value = Make("Value", o);
    auto* label = value->AddComponent<engine::Label>();
    auto* goods = o->AddComponent<UIGoodsInfo>();
    goods->icon = icon;
    goods->value = value;
    stepped.Frame();
    EXPECT_EQ(icon->GetComponent<engine::SpriteRenderer>()->sprite(), "money_icon_goldshoes");
    EXPECT_EQ(label->text(), "100");

    game->UpdateGoods.Emit(Data::GOODS::Shoes, 5000);  // another goods: nothing
    stepped.Frame();
    EXPECT_EQ(label->text(), "100");
    game->UpdateGoods.Emit(Data::GOODS::GoldShoes, 2500);
    // A steady rise from 100 to 2,500 in half a second would stand at 1,300 after 0.25 s. The wide
    // bounds allow for a frame more or less.
    stepped.Advance(0.25);
    const int halfway = goods->count().shown();
    EXPECT_GT(halfway, 1000);
    EXPECT_LT(halfway, 2000);
    // 0.55 s after the event the count has ended, and the label shows the exact target with its
    // separator.
    stepped.Advance(0.3);
    EXPECT_EQ(label->text(), "2,500");
    // A lower amount is not counted down: a single frame is enough to show it.
    game->UpdateGoods.Emit(Data::GOODS::GoldShoes, 100);
    stepped.Frame();
    EXPECT_EQ(label->text(), "100");

    // {0} takes the nickname and {1} the level. The UID is no part of this text and goes to its
    // own label.
    content::DBMgr::Ins().mStringTable.Set("NickNameLv", "{0} Lv.{1}");
    game->MyInfo.strNick = "Runner";
    game->MyInfo.NickUID = "#1234";
    game->MyInfo.Level = 12;
    engine::GameObject* nick = Make("Nick");
    engine::GameObject* name = Make("Name", nick);
    engine::GameObject* uid = Make("Uid", nick);
    name->AddComponent<engine::Label>();
    uid->AddComponent<engine::Label>();
    auto* info = nick->AddComponent<UINickNameLvInfo>();
    info->nickName = name;
    info->nickNameUID = uid;
    // Set fills both labels at once, so they are read without running a frame.
    info->Set();
    EXPECT_EQ(name->GetComponent<engine::Label>()->text(), "Runner Lv.12");
    EXPECT_EQ(uid->GetComponent<engine::Label>()->text(), "#1234");
}

TEST_F(WidgetWorld, TabsKeepOnePressedAndShowItInTheirText) {
    engine::GameObject* row = Make("Tabs");
    std::vector<TabButton*> tabs;
    for (const char* n : {"Tab0", "Tab1", "Tab2"}) {
        engine::GameObject* t = Make(n, row);
        engine::GameObject* title = Make("Title", t);
        // This colour is given to the label alone, before the tab is added. A released tab must
        // show it again, so the tab has to take its normal text colour from the label.
        title->AddComponent<engine::Label>()->color = {0.2f, 0.2f, 0.2f, 1};
        auto* tab = t->AddComponent<TabButton>();
        tab->Title = title;
        tab->TextPressed = {1, 1, 0, 1};
        tabs.push_back(tab);
    }
    // The tabs are not registered with the group by hand; their place under the row is the link
    // between them.
    auto* group = row->AddComponent<UITabGroup>();
    int changes = 0;
    auto conn = group->on_change.Connect([&](int) { ++changes; });
    stepped.Frame();
    // Clicking the pressed tab again keeps it pressed and sends no event, so the count stays at 1
    // in the second step. A count of 1 after the first click also shows that the group's start
    // sent none.
    const struct { int click; int pressed; int changes; } steps[] = {{1, 1, 1}, {1, 1, 1}, {2, 2, 2}, {0, 0, 3}};
    for (const auto& s : steps) {
        tabs[static_cast<size_t>(s.click)]->Click();
        stepped.Frame();
        for (size_t i = 0; i < tabs.size(); ++i) {
            const bool pressed = static_cast<int>(i) == s.pressed;
            EXPECT_EQ(tabs[i]->IsPressed(), pressed) << s.click << " " << i;
            // The group's view of the tab and the button's own state must agree, or the text and
            // the button would show different tabs.
            EXPECT_EQ(tabs[i]->state() == engine::Button::State::kPressed, pressed);
            const engine::Color text = tabs[i]->Title->GetComponent<engine::Label>()->color;
            const engine::Color want = pressed ? engine::Color{1, 1, 0, 1} : engine::Color{0.2f, 0.2f, 0.2f, 1};
            EXPECT_EQ(text, want);
        }
        EXPECT_EQ(changes, s.changes);
    }
}

TEST_F(WidgetWorld, TimedHidingClosesAfterItsDelayEachTimeItIsShown) {
    engine::GameObject* o = Make("Timed");
    // Inactive while Delay is set, so that the countdown begins with SetActive(true) in the loop.
    o->SetActive(false);
    auto* timed = o->AddComponent<UITimeEvent>();
    timed->Delay = 0.5f;
    int closes = 0;
    auto conn = timed->onClose.Connect([&] { ++closes; });
    // Two rounds show that the countdown restarts at each showing: 0.4 s is short of the 0.5 s
    // delay and 0.6 s is past it. A timer that kept its old start would hide the second showing
    // too early.
    for (int round = 1; round <= 2; ++round) {
        o->SetActive(true);
        stepped.Advance(0.4);
        EXPECT_TRUE(o->activeSelf());
        stepped.Advance(0.2);
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(closes, round);
    }
    o->SetActive(true);
    o->SetActive(false);  // hidden early: no close
    // Twice the delay, so a countdown that outlived the early hiding would have closed by now.
    stepped.Advance(1);
    EXPECT_EQ(closes, 2);
}

TEST_F(WidgetWorld, ATapOnTheColliderClicksUnlessItMovedOrSomethingIsInFront) {
    // Set before the first frame, because the movement limit is worked out from the screen's
    // width.
    world.set_screen_size({1280, 720});
    engine::GameObject* cam = Make("Cam");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->design_height = 720;
    // The camera stands in front of the target, so the middle of the 1280 x 720 screen, (640,
    // 360), looks straight at it.
    cam->transform().set_localPosition({0, 0, -10});
    engine::GameObject* target = Make("Target");
    target->AddComponent<engine::BoxCollider>()->size = {100, 100, 10};
    auto* tap = target->AddComponent<UIButtonEvent>();
    tap->currentCamera = cam;
    int clicks = 0;
    auto conn = tap->onClick.Connect([&] { ++clicks; });
    stepped.Frame();
    // The limit is a squared distance in pixels, 81.92 here. A move of 8 px gives 64 and passes;
    // one of 12 px gives 144 and does not.
    EXPECT_FLOAT_EQ(tap->limitDis, 1280.0f * 1280.0f / 20000.0f);
    const struct { engine::Vec2 down, up; int clicks; } cases[] = {
        {{640, 360}, {640, 360}, 1},   // a tap on it
        {{640, 360}, {648, 360}, 1},   // moved 8 px: within √81.92
        {{640, 360}, {652, 360}, 0},   // moved 12 px
        {{100, 100}, {640, 360}, 0},   // pressed off it
    };
    for (const auto& c : cases) {
        clicks = 0;
        tap->Down(c.down);
        tap->Up(c.up);
        EXPECT_EQ(clicks, c.clicks) << c.down.x << " -> " << c.up.x;
    }
    // A UI collider in front of it takes the tap.
    engine::GameObject* ui_cam = Make("UiCam");
    ui_cam->AddComponent<engine::Camera>()->design_height = 720;
    ui_cam->transform().set_localPosition({0, 0, -10});
    engine::GameObject* front = Make("Front");
    // The target's box is 10 deep and reaches from z -5 to 5. This one reaches from -7.5 to -6.5,
    // so a ray from the camera at -10 meets it first.
    front->AddComponent<engine::BoxCollider>()->size = {50, 50, 1};
    front->transform().set_localPosition({0, 0, -7});  // between the camera and the target
    // The cases above ran without a UI camera. The tap below repeats the first of them, which did
    // click, so the collider in front is what stops it.
    tap->uiCamera = ui_cam;
    clicks = 0;
    tap->Down({640, 360});
    tap->Up({640, 360});
    EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace app::test
