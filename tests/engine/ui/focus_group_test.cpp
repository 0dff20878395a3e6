// Focus groups: the keyboard's way through a popup or a screen, and a modal popup's hold on input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/host.h"
#include "engine/render/panel.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/ui_components.h"
#include "tests/engine/ui/ui_host.h"

namespace engine::test {
namespace {

// A screen that reads Enter itself, as a list does, when its group has the keys; what it does with
// Enter is up to the test (open a popup, say). Its order puts it before or after the event system.
class KeyReader : public Component {
public:
    int order = 0;
    int enters = 0;
    std::function<void()> on_enter;
    int ExecutionOrder() const override { return order; }
    void Update() override {
        auto* group = GetComponent<UiFocusGroup>();
        if (!group || !group->HasKeys() || !input().KeyPressed(kKeyReturn)) return;
        ++enters;
        if (on_enter) on_enter();
    }
};

struct FocusGroupTest : ::testing::Test, UiHost {
    void SetUp() override { ASSERT_TRUE(Start(1920, 1080)); }
    World& world() { return host->world(); }

    // A popup (modal, with a panel of `depth`) or a screen: a root with a group and its buttons.
    struct Face {
        GameObject* root = nullptr;
        UiFocusGroup* group = nullptr;
        std::vector<Button*> buttons;
        std::vector<int> clicks;
        Button* Named(const std::string& name) const {
            for (Button* b : buttons)
                if (b->gameObject().name() == name) return b;
            return nullptr;
        }
    };
    // Buttons are 200 x 100, side by side from x = -400 in steps of 250.
    std::unique_ptr<Face> MakeFace(const std::string& name, const std::vector<std::string>& buttons, bool modal,
                                   int depth = 0) {
        auto face = std::make_unique<Face>();
        face->root = world().CreateObject(name);
        if (depth) face->root->AddComponent<Panel>()->depth = depth;
        face->clicks.assign(buttons.size(), 0);
        for (size_t i = 0; i < buttons.size(); ++i) {
            GameObject* o = world().CreateObject(buttons[i], face->root);
            o->transform().set_localPosition({-400 + 250 * static_cast<float>(i), 0, 0});
            o->AddComponent<SpriteRenderer>()->set_size({200, 100});
            o->AddComponent<BoxCollider>()->size = {200, 100, 0};
            auto* b = o->AddComponent<Button>();
            b->on_click.Connect([f = face.get(), i] { ++f->clicks[i]; });
            face->buttons.push_back(b);
        }
        face->group = face->root->AddComponent<UiFocusGroup>();
        face->group->modal = modal;
        for (Button* b : face->buttons) face->group->AddButton(b);
        return face;
    }
    static Vec2 Screen(float x, float y) { return {960 + x, 540 - y}; }

    void Send(InputEventType type, int key, Vec2 at = {}) {
        InputEvent e;
        e.type = type;
        e.time = host->now() + 0.001;
        e.key = key;
        e.touch_id = 1;
        e.position = at;
        host->QueueInput(e);
        host->RunFrames(1);
    }
    void Key(int key) {
        Send(InputEventType::kKeyDown, key);
        Send(InputEventType::kKeyUp, key);
    }
    void Tap(Vec2 at) {
        Send(InputEventType::kTouchDown, 0, at);
        Send(InputEventType::kTouchUp, 0, at);
    }
};

TEST_F(FocusGroupTest, ArrowsMoveTheFocusOverTheButtonsThatCanTakeItAndEnterPressesIt) {
    // A B C D, C the default, D disabled: it is passed over.
    auto face = MakeFace("Popup", {"A", "B", "C", "D"}, true);
    face->group->set_default_button(face->Named("C"));
    face->Named("D")->set_interactable(false);
    struct Case {
        std::vector<int> keys;
        bool wrap;
        const char* focused;
    };
    const Case cases[] = {
        {{}, true, "C"},
        {{kKeyDown}, true, "A"},  // past the last usable one: round to the first
        {{kKeyRight}, true, "A"},
        {{kKeyUp}, true, "B"},
        {{kKeyLeft, kKeyLeft}, true, "A"},
        {{kKeyUp, kKeyUp, kKeyUp}, true, "C"},
        {{kKeyDown}, false, "C"},  // no wrap: stays on the last
        {{kKeyUp, kKeyUp, kKeyUp}, false, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keys.size() << " keys, wrap " << c.wrap);
        face->group->wrap = c.wrap;
        // Shown again, it starts from its default.
        face->root->SetActive(false);
        face->root->SetActive(true);
        host->RunFrames(1);
        for (int k : c.keys) Key(k);
        ASSERT_TRUE(events->navigation().FocusedButton());
        EXPECT_EQ(events->navigation().FocusedButton()->gameObject().name(), c.focused);
        for (Button* b : face->buttons) EXPECT_EQ(b->focused(), b->gameObject().name() == c.focused) << b->gameObject().name();
    }
    face->clicks.assign(4, 0);
    Key(kKeyReturn);
    Key(kKeyKeypadEnter);
    EXPECT_EQ(face->clicks, (std::vector<int>{2, 0, 0, 0}));  // the last case left the focus on A
}

TEST_F(FocusGroupTest, TheFocusedButtonShowsItsFocusedLookGrownAndLosesItWithTheFocus) {
    auto face = MakeFace("Popup", {"A", "B"}, true);
    Button* a = face->Named("A");
    Button* b = face->Named("B");
    ASSERT_TRUE(a->SetLooks(Json::parse(R"({"normal": {"color": [1, 1, 1, 1]}, "focused": {"color": [1, 0.9, 0.5, 1]}})")));
    // B has a pressed look only: between states it goes back to the colour it was made with.
    ASSERT_TRUE(b->SetLooks(Json::parse(R"({"pressed": {"color": [0.5, 0.5, 0.5, 1]}})")));
    b->gameObject().GetComponent<SpriteRenderer>()->color = {0.2f, 0.4f, 0.6f, 1};
    host->RunFrames(1);
    auto color = [](Button* x) { return x->gameObject().GetComponent<SpriteRenderer>()->color; };
    EXPECT_EQ(a->state(), Button::State::kFocused);
    EXPECT_FLOAT_EQ(color(a).b, 0.5f);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, a->focus_scale);
    // The ring: a rectangle of the ring colour a little larger than the button, drawn under it.
    GameObject* ring = a->gameObject().Find("FocusRing");
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->activeSelf());
    auto* ringSprite = ring->GetComponent<SpriteRenderer>();
    EXPECT_FLOAT_EQ(ringSprite->size().x, 200 + 2 * a->focus_ring_width);
    EXPECT_LT(ringSprite->order, a->gameObject().GetComponent<SpriteRenderer>()->order);
    Key(kKeyDown);
    EXPECT_EQ(a->state(), Button::State::kNormal);
    EXPECT_FLOAT_EQ(color(a).b, 1);
    EXPECT_FLOAT_EQ(a->transform().localScale().x, 1);
    EXPECT_FALSE(ring->activeSelf());
    EXPECT_TRUE(b->focused());
    Tap(Screen(-150, 0));  // pressed, then released
    EXPECT_EQ(face->clicks[1], 1);
    face->root->SetActive(false);  // hiding the popup takes the focus off
    EXPECT_FALSE(b->focused());
    EXPECT_FLOAT_EQ(b->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(color(b).g, 0.4f);
}

TEST_F(FocusGroupTest, OnlyTheTopGroupGetsTheKeys) {
    // Modal groups before screens, then the higher panel depth, then the one shown last.
    struct Case {
        const char* name;
        bool first_modal;
        int first_depth;
        bool second_modal;
        int second_depth;
        int winner;  // 0: the first shown, 1: the second
    };
    const Case cases[] = {
        {"a popup over a screen shown after it", false, 0, true, 10, 1},
        {"a popup over a screen shown before it", true, 10, false, 0, 0},
        {"a popup over a screen of higher depth", true, 0, false, 500, 0},
        {"the deeper of two popups", true, 800, true, 790, 0},
        {"the later of two popups of one depth", true, 50, true, 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto first = MakeFace("First", {"F"}, c.first_modal, c.first_depth);
        auto second = MakeFace("Second", {"S"}, c.second_modal, c.second_depth);
        Key(kKeyReturn);
        EXPECT_EQ(first->clicks[0], c.winner == 0 ? 1 : 0);
        EXPECT_EQ(second->clicks[0], c.winner == 1 ? 1 : 0);
        EXPECT_EQ(events->navigation().Top(), c.winner == 0 ? first->group : second->group);
        world().Destroy(first->root);
        world().Destroy(second->root);
        host->RunFrames(1);
    }
}

TEST_F(FocusGroupTest, TheKeyThatClosesOrOpensAPopupIsNotSeenAgainInTheSameFrame) {
    // The screen reads Enter itself, once before and once after the event system's turn.
    for (int order : {-1, 1}) {
        SCOPED_TRACE(order);
        auto popup = MakeFace("Popup", {"OK"}, true, 800);
        popup->buttons[0]->on_click.Connect([&] { popup->root->SetActive(false); });
        GameObject* screen = world().CreateObject("Screen");
        auto* reader = screen->AddComponent<KeyReader>();
        reader->order = order;
        screen->AddComponent<UiFocusGroup>()->modal = false;
        host->RunFrames(1);
        // Enter closes the popup; the list under it does not play its row too.
        Key(kKeyReturn);
        EXPECT_EQ(popup->clicks[0], 1);
        EXPECT_FALSE(popup->root->activeSelf());
        EXPECT_EQ(reader->enters, 0);
        // Now Enter is the screen's, and the popup it opens does not take the same Enter.
        reader->on_enter = [&] { popup->root->SetActive(true); };
        Key(kKeyReturn);
        EXPECT_EQ(reader->enters, 1);
        EXPECT_TRUE(popup->root->activeSelf());
        EXPECT_EQ(popup->clicks[0], 1);
        EXPECT_FALSE(screen->GetComponent<UiFocusGroup>()->HasKeys());
        world().Destroy(popup->root);
        world().Destroy(screen);
        host->RunFrames(1);
    }
}

TEST_F(FocusGroupTest, AModalGroupKeepsThePointerFromWhatLiesOutsideIt) {
    auto screen = MakeFace("Screen", {"Under"}, false);
    // The popup's button does not cover the screen's: only the group stands between them.
    auto popup = MakeFace("Popup", {"Gap", "OK"}, true, 50);
    host->RunFrames(1);
    const Vec2 under = Screen(-400, 0), ok = Screen(-150, 0);
    popup->buttons[0]->gameObject().SetActive(false);
    Tap(under);
    EXPECT_EQ(screen->clicks[0], 0);
    Tap(ok);
    EXPECT_EQ(popup->clicks[1], 1);
    // A group that is no popup blocks nothing; nor does a popup once hidden.
    popup->group->modal = false;
    Tap(under);
    EXPECT_EQ(screen->clicks[0], 1);
    popup->group->modal = true;
    popup->root->SetActive(false);
    Tap(under);
    EXPECT_EQ(screen->clicks[0], 2);
    // A press that began before the popup came is no click when it ends under the popup.
    Send(InputEventType::kTouchDown, 0, under);
    popup->root->SetActive(true);
    Send(InputEventType::kTouchUp, 0, under);
    EXPECT_EQ(screen->clicks[0], 2);
}

TEST_F(FocusGroupTest, TheBackKeyPressesCancelElseRaisesOnBackElseReachesTheEventSystem) {
    int fallback = 0;
    events->navigation().on_back.Connect([&] { ++fallback; });
    auto screen = MakeFace("Screen", {"Back"}, false);
    int screenBacks = 0;
    screen->group->on_back.Connect([&] { ++screenBacks; });
    auto popup = MakeFace("Popup", {"Cancel", "OK"}, true, 50);
    popup->group->set_default_button(popup->Named("OK"));
    popup->group->set_cancel_button(popup->Named("Cancel"));
    popup->Named("Cancel")->on_click.Connect([&] { popup->root->SetActive(false); });
    host->RunFrames(1);

    Key(kKeyEscape);  // the popup's cancel, and nothing under it
    EXPECT_EQ(popup->clicks, (std::vector<int>{1, 0}));
    EXPECT_FALSE(popup->root->activeSelf());
    EXPECT_EQ(screenBacks, 0);
    Key(kKeyAndroidBack);  // the screen's back action
    EXPECT_EQ(screenBacks, 1);
    screen->root->SetActive(false);
    Key(kKeyEscape);  // no group: the app's own back
    EXPECT_EQ(fallback, 1);
    popup->group->set_cancel_button(nullptr);
    popup->root->SetActive(true);
    Key(kKeyEscape);  // a popup with no way back passes it on
    EXPECT_EQ(fallback, 2);
    EXPECT_TRUE(popup->root->activeSelf());
}

TEST_F(FocusGroupTest, TemplatesNameTheButtonsByPathAndAWrongPathIsPassedOver) {
    auto parsed = Template::Parse(R"({
      "name": "Popup",
      "components": [ { "type": "UiFocusGroup", "buttons": ["Frame/No", "Frame/Missing", "Frame/Yes"],
                        "default": "Frame/Yes", "cancel": "Frame/No" } ],
      "children": [ { "name": "Frame", "children": [
        { "name": "No", "components": [ { "type": "Button" } ] },
        { "name": "Yes", "components": [ { "type": "Button" } ] } ] } ]
    })",
                                  "Popup", registry);
    ASSERT_TRUE(parsed.ok()) << parsed.error().message;
    auto made = parsed->Instantiate(world());
    ASSERT_TRUE(made.ok()) << made.error().message;
    auto* group = (*made)->GetComponent<UiFocusGroup>();
    host->RunFrames(1);
    ASSERT_EQ(group->buttons().size(), 2u);
    EXPECT_EQ(group->focused()->gameObject().name(), "Yes");
    EXPECT_EQ(group->cancel_button()->gameObject().name(), "No");
    Key(kKeyDown);
    EXPECT_EQ(group->focused()->gameObject().name(), "No");
}

}  // namespace
}  // namespace engine::test
