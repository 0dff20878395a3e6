// The result screen's walk of --stage.
#include "app/program/stage_result_driver.h"

#include "app/program/tap_events.h"
#include "engine/render/input_script_player.h"

namespace app {
namespace {

// Away from the ids that scripts, fingers, the harness and the other drivers use.
constexpr int64_t kDriverTouchId = 90;

}  // namespace

void StageResultDriver::Update() {
    if (done_ || !sink || !screen.ready || !screen.ready()) return;
    const double now = clocks().time;
    if (startedAt_ < 0) startedAt_ = now;
    if (now - startedAt_ > giveUpAfter) {
        done_ = true;
        if (fail) fail("the result screen: gave up at its step " + (screen.where ? screen.where() : std::string("?")));
        return;
    }
    if (now < nextAt_ || !screen.tapNow) return;
    const auto target = screen.tapNow();
    if (!target) return;
    const bool next = screen.atNext && screen.atNext();
    const auto point = engine::ClickPointOf(world(), *target);
    if (!point) return;  // laid out next frame
    if (next) {
        if (screen.shown) shown_ = screen.shown();
        done_ = true;
    }
    SendTap(sink, *point, kDriverTouchId, now, clocks().delta);
    nextAt_ = now + spacing;
    if (done_ && finished) finished(shown_);
}

}  // namespace app
