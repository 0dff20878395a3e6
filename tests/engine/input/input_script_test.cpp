// The input script reader: events at exact times, and errors that name the line.
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include "engine/input/input_state.h"

namespace engine {
namespace {

TEST(InputScript, ReadsTouchesMouseKeysAndText) {
    auto r = ParseInputScript(
        "# a tap and a key\n"
        "0.5 down 1 640 360\n"
        "0.6 move 1 700 360\n"
        "0.7 up 1\n"
        "\n"
        "1.0 mouse down 3 10 20\n"
        "1.0 mouse up 3\n"
        "2 key down Escape\n"
        "2.5 text 12 ab\n",
        "tap.txt");
    ASSERT_TRUE(r.ok()) << r.error().message;
    const auto& e = *r;
    ASSERT_EQ(e.size(), 7u);
    EXPECT_EQ(e[0].type, InputEventType::kTouchDown);
    EXPECT_EQ(e[0].time, 0.5);
    EXPECT_EQ(e[2].type, InputEventType::kTouchUp);
    EXPECT_EQ(e[2].position, (Vec2{700, 360}));  // lifts where it was
    EXPECT_EQ(e[3].button, 3);
    EXPECT_EQ(e[4].position, (Vec2{10, 20}));
    EXPECT_EQ(e[5].key, kKeyEscape);
    EXPECT_EQ(e[6].text, "12 ab");
}

TEST(InputScript, ErrorsNameTheSourceAndLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"0.5 down 1 10 10\n0.4 up 1\n", "s.txt:2: time goes backwards"},
        {"x down 1 2 3\n", "s.txt:1: expected a time in seconds"},
        {"1 down 1\n", "s.txt:1: expected a point: X Y"},
        {"1 key down NoSuchKey\n", "s.txt:1: unknown key name 'NoSuchKey'"},
        {"1 jump\n", "s.txt:1: unknown event 'jump'"},
        {"1 mouse down 9 1 1\n", "s.txt:1: expected a mouse button 1..5"},
    };
    for (const auto& c : cases) {
        auto r = ParseInputScript(c.text, "s.txt");
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error().message, c.message);
    }
}

}  // namespace
}  // namespace engine
