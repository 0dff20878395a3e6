// The input script reader: events at exact times, and errors that name the line.
#include "engine/input/input_script.h"

#include <gtest/gtest.h>

#include <SDL.h>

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
    std::vector<InputEvent> e;
    for (const auto& line : r->lines) {
        EXPECT_EQ(line.kind, InputScriptLine::Kind::kEvent);
        e.push_back(line.event);
    }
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

TEST(InputScript, ReadsLinesThatActOnObjectsAndWaits) {
    auto r = ParseInputScript(
        "wait-scene Select Music\n"
        "0.5 click UIRoot/Song List/Row3  # a row\n"
        "0.5 key Down\n"
        "0.6 key down\n"           // the arrow key, pressed
        "0.7 key down Left Shift\n"  // held
        "0.8 type héllo\n"
        "wait-active Popup/Ok\n"
        "0 click Popup/Ok\n",
        "s.txt");
    ASSERT_TRUE(r.ok()) << r.error().message;
    using Kind = InputScriptLine::Kind;
    const auto& l = r->lines;
    ASSERT_EQ(l.size(), 8u);
    EXPECT_EQ(l[0].kind, Kind::kWaitScene);
    EXPECT_EQ(l[0].target, "Select Music");
    EXPECT_EQ(l[1].kind, Kind::kClick);
    EXPECT_EQ(l[1].target, "UIRoot/Song List/Row3");
    EXPECT_EQ(l[1].line, 2);
    EXPECT_EQ(l[2].kind, Kind::kKeyPress);
    EXPECT_EQ(l[2].event.key, SDLK_DOWN);
    EXPECT_EQ(l[3].kind, Kind::kKeyPress);
    EXPECT_EQ(l[3].event.key, SDLK_DOWN);
    EXPECT_EQ(l[4].kind, Kind::kEvent);
    EXPECT_EQ(l[4].event.type, InputEventType::kKeyDown);
    EXPECT_EQ(l[4].event.key, SDLK_LSHIFT);
    EXPECT_EQ(l[5].event.type, InputEventType::kText);
    EXPECT_EQ(l[5].event.text, "héllo");
    EXPECT_EQ(l[6].kind, Kind::kWaitActive);
    EXPECT_EQ(l[7].time, 0);
    EXPECT_EQ(r->Where(l[7]), "s.txt:8: ");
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
        {"1 click\n", "s.txt:1: expected an object path"},
        {"1 key\n", "s.txt:1: expected a key name"},
        {"wait-scene\n", "s.txt:1: expected a scene name"},
        {"wait-active   # nothing\n", "s.txt:1: expected an object path"},
        {"2 key Return\nwait-scene A\n1 key Return\n0.5 key Return\n", "s.txt:4: time goes backwards"},
    };
    for (const auto& c : cases) {
        auto r = ParseInputScript(c.text, "s.txt");
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.error().message, c.message);
    }
}

}  // namespace
}  // namespace engine
