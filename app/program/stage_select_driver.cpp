// The song screen's walk of --stage.
#include "app/program/stage_select_driver.h"

#include "content/db_mgr.h"
#include "engine/input/input_state.h"
#include "engine/render/input_script_player.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

namespace app {
namespace {

// Away from the ids that scripts, fingers, the harness and the road driver use.
constexpr int64_t kDriverTouchId = 89;

}  // namespace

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

bool StageSelectDriver::Shown(const std::string& path) const {
    if (path.empty()) return false;
    const engine::GameObject* object = const_cast<StageSelectDriver*>(this)->world().FindByPath(path);
    return object && object->activeInHierarchy();
}

void StageSelectDriver::Fail(const std::string& why) {
    step_ = Step::Done;
    if (fail) fail("the song screen: " + why);
}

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
    engine::InputEvent down;
    down.type = engine::InputEventType::kTouchDown;
    down.touch_id = kDriverTouchId;
    down.position = *point;
    down.time = clocks().time;
    engine::InputEvent up = down;
    up.type = engine::InputEventType::kTouchUp;
    up.time = down.time + clocks().delta;
    sink(down);
    sink(up);
    nextAt_ = clocks().time + spacing;
}

void StageSelectDriver::Key(int key) {
    engine::InputEvent down;
    down.type = engine::InputEventType::kKeyDown;
    down.key = key;
    down.time = clocks().time;
    engine::InputEvent up = down;
    up.type = engine::InputEventType::kKeyUp;
    up.time = down.time + clocks().delta;
    sink(down);
    sink(up);
    nextAt_ = clocks().time + spacing;
}

void StageSelectDriver::Update() {
    if (step_ == Step::Done || !sink) return;
    const double now = clocks().time;
    if (!screen.ready || !screen.ready()) return;
    if (startedAt_ < 0) startedAt_ = now;
    if (now - startedAt_ > giveUpAfter) {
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
        if (!openedPanel_) {
            openedPanel_ = true;
            Tap(screen.channelListButton);
        } else if (Shown(screen.allChannelButton)) {
            Tap(screen.allChannelButton);
        }
        break;
    case Step::Turn: {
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
        Key(engine::kKeyReturn);
        break;
    case Step::Download:
        if (Shown(screen.downloadPopup)) {
            Tap(screen.downloadOk);
            return;
        }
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
        Tap(screen.chartButton(*place));
        step_ = Step::Start;
        break;
    }
    case Step::Start:
        if (!Shown(screen.startPopup)) return;
        Tap(screen.startButton);
        step_ = Step::Done;
        break;
    case Step::Done:
        break;
    }
}

}  // namespace app
