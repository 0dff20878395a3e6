// Desktop keys on the pads: the default layouts, the settings reader and keys mixed with touches.
#include <gtest/gtest.h>

#include <SDL.h>

#include "tests/stage/input/pad_world.h"

namespace stage::test {
namespace {

using namespace ZEBMobileStepDLL;
using engine::InputEventType;

// Checks the key bindings alone, then keys played through a PadWorld. The first two tests need no
// world: they compare each pad's key list after Defaults, FromJson and Over. In the others, Key
// stamps an event for the next fixed step, Step carries it through the sampler to the layout, and
// only then is the state or bitmap read. Keys and touches share one state per pad.
TEST(PadKeys, DefaultsForOneAndTwoPanels) {
    const auto one = PadKeyBindings::Defaults(5);
    const auto two = PadKeyBindings::Defaults(10);
    // Both arrays are in pad order, so the index counts: keypad 7 at index 1 is pad 1 in a
    // five-pad set, but pad 1 + 5 = 6 in a ten-pad set.
    const int letters[] = {SDLK_z, SDLK_q, SDLK_s, SDLK_e, SDLK_c};
    const int keypad[] = {SDLK_KP_1, SDLK_KP_7, SDLK_KP_5, SDLK_KP_9, SDLK_KP_3};
    for (int lane = 0; lane < 5; ++lane) {
        EXPECT_EQ(one.Keys(lane), (std::vector<int>{letters[lane], keypad[lane]})) << lane;
        EXPECT_TRUE(one.Keys(lane + 5).empty());
        EXPECT_EQ(two.Keys(lane), std::vector<int>{letters[lane]});
        EXPECT_EQ(two.Keys(lane + 5), std::vector<int>{keypad[lane]});
    }
}

TEST(PadKeys, SettingsReplaceTheNamedPadsAndReportBadEntriesByPlace) {
    const auto json = engine::Json::parse(R"({"0": "X", "1": ["A", "Keypad 4"], "2": "", "3": "Nokey",
                                              "12": "Z", "x": "Z", "4": 5, "5": ["B", 7]})");
    std::vector<std::string> errors;
    const auto read = PadKeyBindings::FromJson(json, "settings.json: padKeys", errors);
    // Over works pad by pad. An unbound pad must stay distinct from one missing in the settings:
    // pad 2 ends up empty, while pad 3, whose entry was rejected, falls through to its default.
    const auto b = PadKeyBindings::Defaults(10).Over(read);
    EXPECT_EQ(b.Keys(0), std::vector<int>{SDLK_x});
    EXPECT_EQ(b.Keys(1), (std::vector<int>{SDLK_a, SDLK_KP_4}));
    EXPECT_TRUE(b.Keys(2).empty()) << "an empty name unbinds the pad";
    // Bad entries keep their defaults.
    EXPECT_EQ(b.Keys(3), std::vector<int>{SDLK_e});
    EXPECT_EQ(b.Keys(4), std::vector<int>{SDLK_c});
    // One bad element rejects the whole list, so the valid "B" is dropped too.
    EXPECT_EQ(b.Keys(5), std::vector<int>{SDLK_KP_1});
    // Errors come in the order the entries are written, so "12" and "x" are reported before "4".
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "settings.json: padKeys: \"3\": unknown key name \"Nokey\"",
                          "settings.json: padKeys: \"12\": not a pad number 0-9",
                          "settings.json: padKeys: \"x\": not a pad number 0-9",
                          "settings.json: padKeys: \"4\": expected a key name or a list of key names",
                          "settings.json: padKeys: \"5\": expected a key name or a list of key names",
                      }));
    errors.clear();
    PadKeyBindings::FromJson(engine::Json::array(), "settings.json: padKeys", errors);
    EXPECT_EQ(errors, std::vector<std::string>{"settings.json: padKeys: expected an object of pad numbers to key names"});
}

TEST(PadKeys, AKeyDrivesItsPadLikeAButton) {
    PadWorld w(1);
    w.Key(InputEventType::kKeyDown, SDLK_KP_7);  // right panel, up-left: pad 6
    w.Step();
    EXPECT_EQ(w.State(6), INPUT_STATE_PRESS);
    EXPECT_TRUE(w.layout->Find("RightPanel/Pad6/KeyEffect")->activeSelf());
    w.Step();
    EXPECT_EQ(w.State(6), INPUT_STATE_HOLD);
    w.Key(InputEventType::kKeyUp, SDLK_KP_7);
    w.Step();
    EXPECT_EQ(w.State(6), INPUT_STATE_RELEASE);
    EXPECT_FALSE(w.layout->Find("RightPanel/Pad6/KeyEffect")->activeSelf());
    // A key pressed and let go between two steps is still one press.
    w.Key(InputEventType::kKeyDown, SDLK_s);
    // Both events get the same stamp and land in one step. That step must still show PRESS, with
    // the release put off to the step after it.
    w.Key(InputEventType::kKeyUp, SDLK_s);
    w.Step();
    EXPECT_EQ(w.State(2), INPUT_STATE_PRESS);
    w.Step();
    EXPECT_EQ(w.State(2), INPUT_STATE_RELEASE);
}

TEST(PadKeys, APadIsDownWhileAKeyOrATouchHoldsIt) {
    PadWorld w(1);
    w.Key(InputEventType::kKeyDown, SDLK_q);
    w.Step();
    w.Down(1, w.PadPoint(1));
    w.Steps(2);
    w.Key(InputEventType::kKeyUp, SDLK_q);
    w.Steps(2);
    EXPECT_EQ(w.State(1), INPUT_STATE_HOLD) << "the touch still holds it";
    w.Key(InputEventType::kKeyDown, SDLK_q);
    w.Step();
    // The reverse of the case above: now the touch leaves first and the key remains.
    w.Up(1, w.PadPoint(1));
    w.Steps(2);
    EXPECT_EQ(w.State(1), INPUT_STATE_HOLD) << "the key still holds it";
    w.Key(InputEventType::kKeyUp, SDLK_q);
    w.Step();
    EXPECT_EQ(w.State(1), INPUT_STATE_RELEASE);
}

TEST(PadKeys, PortraitPlaysEitherKeySetOnItsFivePads) {
    PadWorld w(3);
    w.Key(InputEventType::kKeyDown, SDLK_KP_9);
    w.Key(InputEventType::kKeyDown, SDLK_c);
    w.Step();
    int32_t press = 0;
    w.pads->getInputBits(press);
    // Keypad 9 is pad 3 and C is pad 4, so the mask is 8 + 16 = 24.
    EXPECT_EQ(press, (1 << 3) | (1 << 4));
}

}  // namespace
}  // namespace stage::test
