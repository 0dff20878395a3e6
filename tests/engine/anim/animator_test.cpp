// Animators: tracks move their targets, events call methods by name, parameters switch states,
// restarting plays from 0 and non-looping states hold their last frame.
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/render/sprite_renderer.h"

namespace engine::test {
namespace {

// Counts the animation events that reach it.
struct EventSink : Component {
    // The template creates the sink, so a test can't hand it a vector directly; the static pointer
    // is the way in. It is used without a null check and must be set before an event can fire.
    static inline std::vector<std::string>* log = nullptr;
    // Stores the frame number as well, so a test can check on which update the event fired.
    void NextScene() { log->push_back("NextScene@" + std::to_string(clocks().frame)); }
    void SetPanel01() { log->push_back("SetPanel01"); }
    static void DescribeFields(FieldList<EventSink>& f) {
        f.Method("NextScene", &EventSink::NextScene);
        f.Method("SetPanel01", &EventSink::SetPanel01);
    }
};

// Intro leaves by its "next" after 0.5 s, while Open and Stage_Failed name none and stay at their
// end. Open needs both of its conditions, whereas the transition from "Any" needs only the
// trigger. Targets are paths below the object that has the animator, so the badge is "Logo/Badge".
constexpr const char* kLogo = R"({
  "name": "objLogo",
  "components": [
    { "type": "EventSink" },
    { "type": "Animator", "controller": {
        "default": "Intro",
        "parameters": { "IsOpen": false, "Type": 0, "Get": "trigger" },
        "states": {
          "Intro": { "length": 0.5, "next": "Idle",
                     "tracks": [ { "target": "Logo", "property": "position", "keys": [[0, [0, 0]], [0.5, [100, 50]]] },
                                 { "target": "Logo", "property": "alpha", "keys": [[0, 0], [0.25, 1]] },
                                 { "target": "Logo", "property": "sprite", "keys": [[0, "logo_a"], [0.25, "logo_b"]] } ],
                     "events": [ { "time": 0.25, "method": "NextScene" } ] },
          "Idle": { "length": 1, "loop": true },
          "Open": { "length": 0.2,
                    "tracks": [ { "target": "Logo/Badge", "property": "active", "keys": [[0, false], [0.1, true]] },
                                { "target": "Logo", "property": "scale", "keys": [[0, [1, 1]], [0.2, [2, 2]]] } ] },
          "Stage_Failed": { "length": 1, "events": [ { "time": 0, "method": "SetPanel01" } ] }
        },
        "transitions": [
          { "from": "Idle", "to": "Open", "conditions": [["IsOpen", "==", true], ["Type", ">", 1]] },
          { "from": "Any", "to": "Stage_Failed", "conditions": [["Get"]] }
        ] } }
  ],
  "children": [ { "name": "Logo", "components": [ { "type": "SpriteRenderer" } ],
                  "children": [ { "name": "Badge", "active": false } ] } ]
})";

// Each test gets a fresh log and a fresh object tree. The raw pointers belong to the world and are
// valid only until TearDown resets it.
struct AnimatorTest : AnimFixture {
    std::vector<std::string> log;
    GameObject* root = nullptr;
    Animator* animator = nullptr;
    GameObject* logo = nullptr;
    // The order matters: the base SetUp creates the registry's contents and the world, and
    // EventSink has to be registered before Make parses a template that names it.
    void SetUp() override {
        AnimFixture::SetUp();
        registry.Register<EventSink>("EventSink");
        EventSink::log = &log;
        root = Make(kLogo);
        ASSERT_NE(root, nullptr);
        animator = root->GetComponent<Animator>();
        logo = root->Find("Logo");
    }
};

TEST_F(AnimatorTest, TracksInterpolateAndEventsFireOnceAtTheirTime) {
    // At 0.15 s the position is 0.15 / 0.5 = 0.3 of the way to (100, 50), which gives (30, 15).
    // Alpha has its last key at 0.25 s, so it reads 0.15 / 0.25 = 0.6. Sprite names can't be
    // blended, so the first one holds until the next key.
    Frames(9);  // 0.15 s
    const Vec3 p = logo->transform().localPosition();
    EXPECT_NEAR(p.x, 30, 1e-3);
    EXPECT_NEAR(p.y, 15, 1e-3);
    EXPECT_NEAR(logo->GetComponent<SpriteRenderer>()->alpha(), 0.6f, 1e-4);
    EXPECT_EQ(logo->GetComponent<SpriteRenderer>()->sprite(), "logo_a");
    EXPECT_TRUE(log.empty());
    // Nine and six frames make 15, and 15 / 60 = 0.25 s, hence "NextScene@15". That is half of
    // Intro's 0.5 s, so the normalized time is 0.5.
    Frames(6);  // 0.25 s: the event's frame
    EXPECT_EQ(log, (std::vector<std::string>{"NextScene@15"}));
    EXPECT_EQ(logo->GetComponent<SpriteRenderer>()->sprite(), "logo_b");
    EXPECT_TRUE(animator->IsInState("Base Layer.Intro"));
    EXPECT_NEAR(animator->NormalizedTime(), 0.5, 1e-5);
    // Frame 35 is at about 0.58 s, past Intro's end, and the event must not have fired again on
    // the way.
    Frames(20);
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(animator->CurrentState(), "Idle");  // went on to "next"
    EXPECT_EQ(logo->transform().localPosition(), (Vec3{100, 50, 0}));  // Idle has no tracks: it stays
}

TEST_F(AnimatorTest, ParametersAndTriggersSwitchStates) {
    // 40 frames are about 0.67 s, enough for Intro to end at 0.5 s and Idle to take over.
    Frames(40);
    ASSERT_EQ(animator->CurrentState(), "Idle");
    animator->SetBool("IsOpen", true);
    Frames(2);
    EXPECT_EQ(animator->CurrentState(), "Idle");  // Type must be above 1 as well
    animator->SetInteger("Type", 2);
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Open");
    // One frame into Open the time is still below the key at 0.1 s, so the badge is inactive.
    EXPECT_FALSE(logo->Find("Badge")->activeSelf());
    // Open lasts 0.2 s, which is 12 frames, so this reaches its end. The scale keys give only x
    // and y, and z stays 1.
    Frames(12);
    EXPECT_TRUE(logo->Find("Badge")->activeSelf());
    EXPECT_EQ(logo->transform().localScale(), (Vec3{2, 2, 1}));  // holds its last frame
    EXPECT_FLOAT_EQ(animator->NormalizedTime(), 1.0f);
    // Open has no transition of its own to Stage_Failed; the one from "Any" applies here.
    animator->SetTrigger("Get");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Stage_Failed");
    // The event sits at time 0, so it has to fire on the very frame that enters the state.
    EXPECT_EQ(log.back(), "SetPanel01");
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Stage_Failed");  // the trigger was used up
}

TEST_F(AnimatorTest, PlayRestartsAStateFromZeroAndRebindResetsEverything) {
    Frames(6);
    // Play goes straight to the state, with no transition and without the "Get" trigger, although
    // Intro is only 0.1 s in.
    ASSERT_TRUE(animator->Play("Stage_Failed"));
    // Half a second of a state that lasts 1 s, so the second Play interrupts it midway instead of
    // following its end.
    Frames(30);
    ASSERT_TRUE(animator->Play("Stage_Failed"));  // already playing: back to 0, events again
    Frames(1);
    // One call for each Play: the restart makes the event at time 0 due again.
    EXPECT_EQ(std::count(log.begin(), log.end(), "SetPanel01"), 2);
    // The state is 1 s long, so one frame after the restart reads 1/60. Without the restart it
    // would read about 31/60.
    EXPECT_NEAR(animator->NormalizedTime(), 1.0 / 60, 1e-6);
    // An unknown state is reported by the return value, and the current state stays as it was.
    EXPECT_FALSE(animator->Play("NoSuchState"));
    EXPECT_EQ(animator->CurrentState(), "Stage_Failed");
    // Moves the parameter off its default of 0, so that the check after Rebind can tell a reset
    // from a value that was never changed.
    animator->SetInteger("Type", 5);
    animator->Rebind();
    EXPECT_EQ(animator->CurrentState(), "Intro");
    EXPECT_EQ(animator->GetInteger("Type"), 0);
    animator->set_enabled(false);  // switched off: nothing moves
    // Rebind has put the animator back in Intro, whose position track would move the logo during
    // these ten frames if the animator were still enabled.
    const Vec3 before = logo->transform().localPosition();
    Frames(10);
    EXPECT_EQ(logo->transform().localPosition(), before);
}

// Parsing the template succeeds even with a bad controller; the controller is rejected when the
// template is instantiated. The error joins the template's name, the path of the component's field
// and the path inside the controller. In "/states/A/tracks/0/keys/0/1" the last two numbers are
// the first key and its second element, the value.
TEST_F(AnimatorTest, MalformedControllersNameTheTemplateAndThePath) {
    const struct {
        const char* controller;
        const char* message;
    } cases[] = {
        {R"({"states": {}})", "/states: expected an object of states"},
        {R"({"default": "X", "states": {"A": {}}})", "/default: no state 'X'"},
        {R"({"states": {"A": {"tracks": [{"property": "wobble", "keys": [[0, 1]]}]}}})",
         "/states/A/tracks/0/property: unknown property 'wobble'"},
        {R"({"states": {"A": {"tracks": [{"property": "position", "keys": [[0, "up"]]}]}}})",
         "/states/A/tracks/0/keys/0/1: expected [x, y] or [x, y, z]"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "B"}]})", "/transitions/0/to: no state 'B'"},
        {R"({"states": {"A": {}}, "transitions": [{"from": "A", "to": "A", "conditions": [["Nope"]]}]})",
         "/transitions/0/conditions: no parameter 'Nope'"},
    };
    for (const auto& c : cases) {
        // The animator is the only component, which is why each expected path starts with
        // "/components/0/controller".
        const std::string json =
            std::string(R"({"name": "bad", "components": [{"type": "Animator", "controller": )") + c.controller + "}]}";
        auto t = Template::Parse(json, "Popup", registry);
        ASSERT_TRUE(t.ok());
        auto o = t->Instantiate(*world);
        ASSERT_FALSE(o.ok()) << c.controller;
        EXPECT_EQ(o.error().message, std::string("template 'Popup': /components/0/controller: ") + c.message);
    }
}

}  // namespace
}  // namespace engine::test
