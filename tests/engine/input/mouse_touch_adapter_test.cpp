// The mouse stands in for one touch only with the left button and only when no finger is down.
#include "engine/input/mouse_touch_adapter.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

InputEvent Ev(InputEventType type, int button = 0, int64_t id = 0) {
    InputEvent e;
    e.type = type;
    e.button = button;
    e.touch_id = id;
    return e;
}

int TouchEvents(const std::vector<InputEvent>& out, int64_t id) {
    int n = 0;
    for (const auto& e : out)
        if (e.type <= InputEventType::kTouchCancel && e.touch_id == id) ++n;
    return n;
}

TEST(MouseTouchAdapter, LeftButtonDragBecomesATouch) {
    MouseTouchAdapter a;
    std::vector<InputEvent> out;
    a.Feed(Ev(InputEventType::kMouseMove), out);   // hover: no touch
    a.Feed(Ev(InputEventType::kMouseDown, 1), out);
    a.Feed(Ev(InputEventType::kMouseMove), out);
    a.Feed(Ev(InputEventType::kMouseUp, 1), out);
    EXPECT_EQ(TouchEvents(out, kMouseTouchId), 3);
    EXPECT_EQ(out.size(), 7u);  // the four mouse events pass through as well
}

TEST(MouseTouchAdapter, RightAndMiddleButtonsAndPressesDuringAFingerMakeNoTouch) {
    MouseTouchAdapter a;
    std::vector<InputEvent> out;
    a.Feed(Ev(InputEventType::kMouseDown, 3), out);
    a.Feed(Ev(InputEventType::kMouseUp, 3), out);
    a.Feed(Ev(InputEventType::kMouseDown, 2), out);
    a.Feed(Ev(InputEventType::kMouseUp, 2), out);
    a.Feed(Ev(InputEventType::kTouchDown, 0, 5), out);
    a.Feed(Ev(InputEventType::kMouseDown, 1), out);
    a.Feed(Ev(InputEventType::kMouseUp, 1), out);
    EXPECT_EQ(TouchEvents(out, kMouseTouchId), 0);
    EXPECT_EQ(TouchEvents(out, 5), 1);
}

}  // namespace
}  // namespace engine
