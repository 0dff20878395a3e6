// Keys bound to actions, read from a snapshot.
#include "engine/input/key_map.h"

#include <gtest/gtest.h>

#include "engine/input/input_sampler.h"

namespace engine {
namespace {

TEST(KeyMap, ActionsFollowAnyOfTheirKeys) {
    KeyMap keys;
    ASSERT_TRUE(keys.Bind("Z", "pad1"));
    ASSERT_TRUE(keys.Bind("Left", "pad1"));
    ASSERT_TRUE(keys.Bind("X", "pad2"));
    EXPECT_FALSE(keys.Bind("NoSuchKey", "pad3"));
    InputSampler s;
    InputEvent e;
    e.type = InputEventType::kKeyDown;
    e.key = 'z';
    e.time = 0.001;
    s.Push(e);
    const InputState& a = s.Sample(0.001);
    EXPECT_TRUE(keys.Pressed(a, "pad1"));
    EXPECT_TRUE(keys.Held(a, "pad1"));
    EXPECT_FALSE(keys.Held(a, "pad2"));
    EXPECT_FALSE(keys.Pressed(a, "unbound"));
    e.type = InputEventType::kKeyUp;
    e.time = 0.002;
    s.Push(e);
    const InputState& b = s.Sample(0.002);
    EXPECT_TRUE(keys.Released(b, "pad1"));
    EXPECT_FALSE(keys.Held(b, "pad1"));
}

}  // namespace
}  // namespace engine
