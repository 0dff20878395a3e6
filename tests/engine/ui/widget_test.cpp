// Widgets on their own: button looks and states, text filters, the popup stack and the back key.
#include <gtest/gtest.h>

#include "engine/input/text_input_control.h"
#include "engine/render/host.h"
#include "engine/render/label.h"
#include "engine/render/panel.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/popup.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_components.h"
#include "tests/engine/ui/ui_host.h"

namespace engine::test {
namespace {

// Drives single widgets on a headless 1920 x 1080 host that each test starts afresh. The fixture's
// helpers turn UI positions into pixels and feed touches to the host as input events, so presses
// travel through the event system before a button's state, sprite or signals are checked. Text
// fields are mostly driven directly through Type and set_value, and popups through Open and the
// Escape key. The stack added to the root in SetUp is what the popup test finds again through the
// world.
struct WidgetTest : ::testing::Test, UiHost {
    void SetUp() override {
        ASSERT_TRUE(Start(1920, 1080));
        root->AddComponent<PopupStack>();
    }
    // A 200 x 100 button centred at (x, y) of the 1920 x 1080 UI (screen pixels match UI units here).
    Button* MakeButton(const char* name, float x, float y, GameObject* parent = nullptr) {
        GameObject* o = host->world().CreateObject(name, parent);
        o->transform().set_localPosition({x, y, 0});
        o->AddComponent<SpriteRenderer>()->set_size({200, 100});
        o->AddComponent<BoxCollider>()->size = {200, 100, 0};
        return o->AddComponent<Button>();
    }
    // Turns UI units, with the origin in the middle and y up, into window pixels, with the origin
    // at the top left and y down: (-20, 30) becomes (940, 510).
    static Vec2 Screen(float x, float y) { return {960 + x, 540 - y}; }
    void Press(Vec2 p) { Event(InputEventType::kTouchDown, p); }
    void Move(Vec2 p) { Event(InputEventType::kTouchMove, p); }
    void Release(Vec2 p) { Event(InputEventType::kTouchUp, p); }
    // Queues one event and runs one frame, so its effect can be checked as soon as the helper
    // returns. The fixed touch id makes a Press, its Moves and its Release one gesture.
    void Event(InputEventType type, Vec2 p) {
        InputEvent e;
        e.type = type;
        // Stamped just after the current time, so the event falls due in the frame that runs next.
        e.time = host->now() + 0.001;
        e.touch_id = 1;
        e.position = p;
        host->QueueInput(e);
        host->RunFrames(1);
    }
};

TEST_F(WidgetTest, ButtonStatesShowTheirLooksAndDisabledButtonsIgnoreTouches) {
    Button* b = MakeButton("b", 0, 0);
    // Each state has its own sprite name, so the sprite alone tells which look is showing.
    ASSERT_TRUE(b->SetLooks(Json::parse(R"({"normal": {"sprite": "n"}, "hover": {"sprite": "h"},
        "pressed": {"sprite": "p"}, "disabled": {"sprite": "d", "color": [0.5, 0.5, 0.5, 1]}})")));
    auto* sprite = b->gameObject().GetComponent<SpriteRenderer>();
    int clicks = 0;
    std::vector<bool> presses;
    b->on_click.Connect([&] { ++clicks; });
    b->on_press.Connect([&](bool d) { presses.push_back(d); });
    host->RunFrames(1);
    EXPECT_EQ(sprite->sprite(), "n");
    Press(Screen(0, 0));
    EXPECT_EQ(sprite->sprite(), "p");
    EXPECT_EQ(b->state(), Button::State::kPressed);
    Move(Screen(300, 0));  // dragged out: looks normal again, and the release is not a click
    EXPECT_EQ(sprite->sprite(), "n");
    Release(Screen(300, 0));
    EXPECT_EQ(clicks, 0);
    // Dragging out and then releasing gives a single false between them, so a listener sees one
    // end for each press.
    EXPECT_EQ(presses, (std::vector<bool>{true, false}));
    b->set_isEnabled(false);
    // The disabled look is in place without running a frame in between.
    EXPECT_EQ(sprite->sprite(), "d");
    EXPECT_EQ(sprite->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    Press(Screen(0, 0));
    Release(Screen(0, 0));
    EXPECT_EQ(clicks, 0);
    // The forced press changes only the look: a real touch still clicks once, and its release does
    // not bring the normal sprite back.
    b->set_isEnabled(true);
    b->SetForcedPressed(true);
    EXPECT_EQ(sprite->sprite(), "p");
    Press(Screen(0, 0));
    Release(Screen(0, 0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(sprite->sprite(), "p");  // still held by code
    // A state name the button does not know makes SetLooks return an error.
    EXPECT_FALSE(b->SetLooks(Json::parse(R"({"pushed": {}})")).ok());
}

// Covers two things: which of two overlapping buttons is hit, and how far a drag on the lower one
// adds up to.
TEST_F(WidgetTest, DragsCarryTheirMovementAndTheNearestWidgetOfTheHighestPanelWins) {
    Button* low = MakeButton("low", 0, 0);
    Button* high = MakeButton("high", 50, 0);
    high->gameObject().AddComponent<Panel>()->depth = 3;
    high->gameObject().transform().set_localPosition({50, 0, 5});  // farther, but in a higher panel
    // The buttons span x -100 to 100 and -50 to 150. At 20 both are under the point and the panel
    // depth decides over the distance from the camera; at -80 only the low one is there.
    EXPECT_EQ(UiEventSystem::HitTest(host->world(), Screen(20, 0)).widget, high);
    EXPECT_EQ(UiEventSystem::HitTest(host->world(), Screen(-80, 0)).widget, low);
    Vec2 total;
    low->on_drag.Connect([&](const PointerEvent& e) { total = total + e.world_delta; });
    Press(Screen(-80, 0));
    Move(Screen(-60, 10));
    Move(Screen(-20, 30));
    Release(Screen(-20, 30));
    // The first 20-pixel step passes the threshold and counts; up the screen is up in the world.
    EXPECT_NEAR(total.x, 60, 1e-3);
    // The pointer goes from (-80, 0) to (-20, 30), so the deltas sum to 60 and 30 at one unit a
    // pixel.
    EXPECT_NEAR(total.y, 30, 1e-3);
}

TEST_F(WidgetTest, ADragIsMeasuredInTheUnitsOfACameraThatKeepsAMinimumWidth) {
    Button* b = MakeButton("b", 0, 0);
    // 3840 units over a window 1920 pixels wide makes the scale 2, in place of the 1 that the
    // design height alone gives.
    root->Find("Camera")->GetComponent<Camera>()->design_min_width = 3840;  // two units a pixel
    Vec2 total;
    b->on_drag.Connect([&](const PointerEvent& e) { total = total + e.world_delta; });
    Press(Screen(0, 0));
    Move(Screen(20, 0));
    Move(Screen(40, 10));
    Release(Screen(40, 10));
    // 40 pixels right and 10 up become 80 and 20 units. Deltas left in pixels would give 40 and
    // 10.
    EXPECT_NEAR(total.x, 80, 1e-3);
    EXPECT_NEAR(total.y, 20, 1e-3);
}

// Runs every case through the same field, so whatever a case sets must be set again by the next.
TEST_F(WidgetTest, TextFiltersAcceptOnlyTheirCharacters) {
    GameObject* o = host->world().CreateObject("field");
    auto* t = o->AddComponent<TextInput>();
    const struct {
        TextInput::Filter filter;
        // Zero means no limit. The limit counts characters, not bytes: three Hangul syllables take
        // nine bytes in UTF-8 and still fit a limit of 3.
        int limit;
        const char* typed;
        const char* kept;
    } cases[] = {
        {TextInput::Filter::kNone, 0, "Ab 1-한", "Ab 1-한"},
        {TextInput::Filter::kDigits, 0, "a1-2.3", "123"},
        {TextInput::Filter::kInteger, 0, "-12-3", "-123"},
        {TextInput::Filter::kInteger, 0, "5-", "5"},
        {TextInput::Filter::kDigits, 4, "123456", "1234"},
        {TextInput::Filter::kNone, 3, "가나다라", "가나다"},
    };
    for (const auto& c : cases) {
        t->filter = c.filter;
        t->char_limit = c.limit;
        // Type adds to the value already there, so the text of the case before has to go first.
        t->set_value("");
        t->Type(c.typed);
        EXPECT_EQ(t->value(), c.kept) << c.typed;
    }
    // A per-character rule: letters of the Latin alphabet and Hangul syllables only.
    t->filter = TextInput::Filter::kNone;
    // The last case left a limit of 3, which would cut the four characters expected below.
    t->char_limit = 0;
    // The validator is asked about each character and returns true to keep it. Here '_', '1' and
    // '!' are turned down and the other four stay.
    t->validator = [](const std::u32string&, char32_t c) {
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= 0xAC00 && c <= 0xD7A3);
    };
    t->set_value("");
    t->Type("ab_1한글!");
    EXPECT_EQ(t->value(), "ab한글");
}

TEST_F(WidgetTest, PasswordFieldsShowStarsAndCodeSetsDoNotNotify) {
    GameObject* o = host->world().CreateObject("pw");
    GameObject* text = host->world().CreateObject("text", o);
    auto* label = text->AddComponent<Label>();
    auto* t = o->AddComponent<TextInput>();
    // The field is given the object that carries the Label, not the Label itself.
    t->label = text;
    t->password = true;
    int changes = 0;
    t->on_change.Connect([&](const std::string&) { ++changes; });
    t->set_value("secret");
    EXPECT_EQ(label->text(), "******");
    // Only typing notifies: set_value has already changed the label by now, yet the count stays at
    // 0 until Type adds a character.
    EXPECT_EQ(changes, 0);
    t->Type("!");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(label->text(), "*******");
    // A field that shows the last characters only keeps its whole value.
    t->password = false;
    // The ellipsis counts as one of the five, which leaves four for the end of the text, ".org".
    // The three characters set further down fit and show without an ellipsis.
    t->visible_chars = 5;
    t->set_value("player@example.org");
    EXPECT_EQ(label->text(), "\u2026.org");
    EXPECT_EQ(t->value(), "player@example.org");
    t->set_value("한국어");
    EXPECT_EQ(label->text(), "한국어");
}

// Follows one syllable from composition to commit. The label shows it in both stages, but the
// value gets it only at the commit.
TEST_F(WidgetTest, TheImeCompositionShowsUntilItIsCommitted) {
    GameObject* o = host->world().CreateObject("nickname");
    GameObject* text = host->world().CreateObject("text", o);
    auto* label = text->AddComponent<Label>();
    auto* t = o->AddComponent<TextInput>();
    t->label = text;
    // Focus also switches on the world's text input service, and Unfocus switches it off again.
    t->Focus();
    EXPECT_TRUE(host->world().service<TextInputControl>()->active());
    InputEvent e;
    e.type = InputEventType::kTextEditing;
    e.text = "한";
    e.time = host->now() + 0.001;
    host->QueueInput(e);
    host->RunFrames(1);
    EXPECT_EQ(t->value(), "");
    EXPECT_EQ(label->text(), "한|");
    // The same event is sent again as committed text. The label must read the same as before: a
    // composition that was not cleared would show the syllable twice.
    e.type = InputEventType::kText;
    e.time = host->now() + 0.001;
    host->QueueInput(e);
    host->RunFrames(1);
    EXPECT_EQ(t->value(), "한");
    EXPECT_EQ(label->text(), "한|");
    // The caret bar belongs to the focused state only, so it leaves the label here.
    t->Unfocus();
    EXPECT_FALSE(host->world().service<TextInputControl>()->active());
    EXPECT_EQ(label->text(), "한");
}

TEST_F(WidgetTest, TheBackKeyClosesTheTopmostPopupFirst) {
    auto make = [&](const char* name) {
        GameObject* o = host->world().CreateObject(name);
        // The object is inactive before the Popup is added, so the popup starts out hidden until
        // Open.
        o->SetActive(false);
        return o->AddComponent<Popup>();
    };
    Popup* a = make("a");
    Popup* b = make("b");
    a->Open();
    b->Open();
    auto* stack = PopupStack::Of(host->world());
    ASSERT_EQ(stack->size(), 2u);
    EXPECT_EQ(stack->Top(), b);
    // No Panel is added in this test, so the popup supplies its own. The one opened later gets the
    // greater depth and so lies on top.
    EXPECT_GT(b->gameObject().GetComponent<Panel>()->depth, a->gameObject().GetComponent<Panel>()->depth);
    // With this off, the key only raises on_back, and the popup stays open at the top of the
    // stack.
    b->close_on_back = false;
    int backs = 0;
    b->on_back.Connect([&] { ++backs; });
    // One full key stroke: down and up are stamped 1 ms apart to keep their order, and the second
    // event reuses the first one's key.
    auto back = [&] {
        InputEvent e;
        e.type = InputEventType::kKeyDown;
        e.key = kKeyEscape;
        e.time = host->now() + 0.001;
        host->QueueInput(e);
        e.type = InputEventType::kKeyUp;
        e.time += 0.001;
        host->QueueInput(e);
        host->RunFrames(2);
    };
    back();
    EXPECT_EQ(backs, 1);  // b handles the key itself
    EXPECT_TRUE(b->is_open());
    b->close_on_back = true;
    back();
    EXPECT_FALSE(b->is_open());
    EXPECT_TRUE(a->is_open());
    back();
    EXPECT_FALSE(a->is_open());
    // With no popup left the stack reports the key as not handled.
    EXPECT_FALSE(stack->HandleBack());
}

}  // namespace
}  // namespace engine::test
