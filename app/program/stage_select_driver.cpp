// The song screen's walk of --stage.
#include "app/program/stage_select_driver.h"

#include <cmath>

#include "app/program/tap_events.h"
#include "content/db_mgr.h"
#include "engine/input/input_state.h"
#include "engine/render/input_script_player.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/screen_point.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

namespace app {
namespace {

// Away from the ids that scripts, fingers, the harness and the road driver use.
constexpr int64_t kDriverTouchId = 89;

}  // namespace

// Places run on from the singles into the doubles without a restart, and a missing list adds
// nothing. With singles 3, 5, 7 and doubles 4, 8, single 5 is place 1 and double 8 is place 4.
// Both type and level must match, since a single and a double may share a level.
std::optional<int> StageSelectDriver::ChartPlace(const StageRequest& request) {
    const DB::Song* song = content::DBMgr::Ins().SongTable.Find(request.song);
    if (!song) return std::nullopt;
    int place = 0;
    for (auto type : {DB::Song::STEP::Single, DB::Song::STEP::Double}) {
        const auto* levels = song->Levels->Find(type);
        if (!levels) continue;
        for (int level : *levels) {
            if (static_cast<int>(type) == request.type && level == request.level) return place;
            ++place;
        }
    }
    return std::nullopt;
}

// An object under an inactive parent counts as not shown, and so does an empty path, so a popup
// path left unset simply reads as absent.
bool StageSelectDriver::Shown(const std::string& path) const {
    if (path.empty()) return false;
    const engine::GameObject* object = const_cast<StageSelectDriver*>(this)->world().FindByPath(path);
    return object && object->activeInHierarchy();
}

// The step turns to Done before the callback runs, so done() is already true inside it. It says
// the walk is over, not that it succeeded.
void StageSelectDriver::Fail(const std::string& why) {
    step_ = Step::Done;
    if (fail) fail("the song screen: " + why);
}

// A path with no click point or a disabled button ends the walk, so callers first wait for what
// may still be opening. An object without a Button is tapped all the same.
void StageSelectDriver::Tap(const std::string& path) {
    const auto point = engine::ClickPointOf(world(), path);
    if (!point) {
        Fail("cannot tap " + path + ": " + point.error().message);
        return;
    }
    if (auto* object = world().FindByPath(path)) {
        if (auto* button = object->GetComponent<engine::Button>(); button && !button->isEnabled()) {
            Fail(path + " is disabled");
            return;
        }
    }
    SendTap(sink, *point, kDriverTouchId, clocks().time, clocks().delta);
    nextAt_ = clocks().time + spacing;
}

// The whole gesture is sent in one call, its events stamped one frame apart into the future. With
// dx = -80 the moves land at -10, -20 and so on to -80, and the finger lifts nine frames after it
// went down.
void StageSelectDriver::Drag(const std::string& path, float dx) {
    const auto point = engine::ClickPointOf(world(), path);
    if (!point) {
        Fail("cannot drag " + path + ": " + point.error().message);
        return;
    }
    constexpr int kMoves = 8;
    engine::InputEvent e;
    e.type = engine::InputEventType::kTouchDown;
    e.touch_id = kDriverTouchId;
    e.position = *point;
    e.time = clocks().time;
    sink(e);
    for (int i = 1; i <= kMoves; ++i) {
        e.type = engine::InputEventType::kTouchMove;
        e.position = {point->x + dx * static_cast<float>(i) / kMoves, point->y};
        e.time = clocks().time + clocks().delta * i;
        sink(e);
    }
    // The event is reused, so the finger lifts where the last move left it.
    e.type = engine::InputEventType::kTouchUp;
    e.time = clocks().time + clocks().delta * (kMoves + 1);
    sink(e);
    // The pause counts from the release, not from the touch.
    nextAt_ = clocks().time + spacing + clocks().delta * (kMoves + 1);
}

// For a row spanning 100 to 500, an item at 520 to 580 gives 80 and one at 60 to 120 gives -40. It
// also gives 0 when an object, collider or camera is missing, so 0 can mean "not measurable".
float StageSelectDriver::OutsideRow(const std::string& path) {
    engine::GameObject* row = world().FindByPath(screen.chartRow);
    engine::GameObject* item = world().FindByPath(path);
    const auto* box = row ? row->GetComponent<engine::BoxCollider>() : nullptr;
    const auto* itemBox = item ? item->GetComponent<engine::BoxCollider>() : nullptr;
    const auto at = item ? engine::ScreenPointOf(*item) : std::nullopt;
    if (!box || !itemBox || !at || !at->camera) return 0;
    auto screenX = [&](engine::GameObject& o, float localX) {
        return at->camera->WorldToScreen(o.transform().TransformPoint({localX, 0, 0})).x;
    };
    const float left = screenX(*row, -box->size.x * 0.5f), right = screenX(*row, box->size.x * 0.5f);
    const float itemLeft = screenX(*item, -itemBox->size.x * 0.5f), itemRight = screenX(*item, itemBox->size.x * 0.5f);
    if (itemRight > right) return itemRight - right;
    if (itemLeft < left) return itemLeft - left;
    return 0;
}

void StageSelectDriver::Key(int key) {
    SendKey(sink, key, clocks().time, clocks().delta);
    nextAt_ = clocks().time + spacing;
}

void StageSelectDriver::Update() {
    if (step_ == Step::Done || !sink) return;
    const double now = clocks().time;
    if (!screen.ready || !screen.ready()) return;
    // The time limit runs from the first frame the screen is ready, so loading before that is not
    // counted.
    if (startedAt_ < 0) startedAt_ = now;
    if (now - startedAt_ > giveUpAfter) {
        // Indexed by the value of Step, so the names must keep the enum's order and number.
        static const char* const kNames[] = {"wait", "channel", "turn", "open", "download", "chart", "start", "done"};
        Fail(std::string("gave up at the step \"") + kNames[static_cast<int>(step_)] + "\" for " + request.song);
        return;
    }
    if (now < nextAt_) return;

    switch (step_) {
    case Step::Wait:
        step_ = screen.listed && screen.listed(request.song) ? Step::Turn : Step::Channel;
        break;
    case Step::Channel:
        // The song is not on the ring of the channel the last play left: every song is on "all".
        if (screen.channel && screen.channel() == 0) {
            if (!screen.listed || !screen.listed(request.song)) {
                Fail("song " + request.song + " is not on the ring (a locked drop or daily song needs a coupon)");
                return;
            }
            step_ = Step::Turn;
            return;
        }
        // The panel's button is tapped once only. Later passes wait for the all-songs button and
        // tap it until channel() reads 0.
        if (!openedPanel_) {
            openedPanel_ = true;
            Tap(screen.channelListButton);
        } else if (Shown(screen.allChannelButton)) {
            Tap(screen.allChannelButton);
        }
        break;
    case Step::Turn: {
        // ringAtRest and frontSong are called without a check, here and below, so they must be
        // set.
        if (!screen.ringAtRest()) return;
        const auto front = screen.frontSong();
        if (front && *front == request.song) {
            step_ = Step::Open;
            return;
        }
        // A whole turn of the list without meeting the song: it is not there.
        if (++turns_ > 1000) {
            Fail("song " + request.song + " never came to the front of the ring");
            return;
        }
        // At the default spacing 1000 presses take at least 250 seconds, so a ring slow to settle
        // can meet giveUpAfter first.
        Key(engine::kKeyRight);
        break;
    }
    case Step::Open:
        if (!screen.ringAtRest()) return;
        if (Shown(screen.unlockPopup)) {
            Fail("song " + request.song + " is locked (a coupon of the song unlocks it: --coupon)");
            return;
        }
        if (Shown(screen.downloadPopup)) {
            step_ = Step::Download;
            return;
        }
        if (Shown(screen.startPopup)) {
            step_ = Step::Chart;
            return;
        }
        // Enter is pressed again after each pause until one of the three popups shows.
        Key(engine::kKeyReturn);
        break;
    case Step::Download:
        if (Shown(screen.downloadPopup)) {
            Tap(screen.downloadOk);
            return;
        }
        // After a failed download the popup can come back, and this loop then ends only by
        // giveUpAfter.
        if (screen.downloading && screen.downloading()) return;
        // The music is here (or its download failed and said so): open the song again.
        step_ = Step::Open;
        break;
    case Step::Chart: {
        const auto place = ChartPlace(request);
        if (!place) {
            Fail("song " + request.song + " has no such chart");
            return;
        }
        // The popup lays its chart row out once it shows: wait until the button can be tapped.
        const std::string button = screen.chartButton(*place);
        if (!engine::ClickPointOf(world(), button)) return;
        // A chart past the row's view: drag the row until it shows, as a finger would.
        if (const float outside = OutsideRow(button); std::fabs(outside) > 1) {
            if (++drags_ > 20) {
                Fail("the chart row never showed " + button);
                return;
            }
            // The drag goes against the overshoot and 20 pixels further, to bring the button clear
            // of the edge: 80 outside gives -100, -40 gives 60.
            Drag(screen.chartRow, -outside - (outside > 0 ? 20.0f : -20.0f));
            return;
        }
        Tap(button);
        step_ = Step::Start;
        break;
    }
    case Step::Start:
        // The popup and its button must both be ready; until then this polls every frame, because
        // nextAt_ does not move.
        if (!Shown(screen.startPopup) || !engine::ClickPointOf(world(), screen.startButton)) return;
        Tap(screen.startButton);
        step_ = Step::Done;
        break;
    case Step::Done:
        break;
    }
}

}  // namespace app
