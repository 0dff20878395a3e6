// The stand-in song list.
#include "app/program/song_list_screen.h"

#include "app/program/stage_session.h"
#include "content/db_mgr.h"
#include "engine/input/input_state.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_group.h"

namespace app {
namespace {

// Shows the playable charts as a scrolling list and starts the chosen one through the session. The
// scene factory builds the screen, Start flattens the song table and creates a fixed set of row
// objects, and Show writes the visible part of the list into them. Keys and clicks both end in
// Choose, which remembers the selection for the next time the list is shown.
constexpr int kKeySpace = 32;
constexpr float kRowHeight = 60;

std::string Describe(const StageRequest& r) {
    // A song missing from the table gets an empty title instead of an error. Type 1 reads
    // "double", and any other value reads "single".
    const DB::Song* song = content::DBMgr::Ins().SongTable.Find(r.song);
    const std::string title = song ? song->GetTitle(false) : std::string();
    return r.song + "   " + title + "   " + (r.type == 1 ? "double " : "single ") + std::to_string(r.level);
}

}  // namespace

void SongListScreen::RegisterScene(engine::SceneManager& scenes, StageSession* session) {
    // The factory keeps the raw session pointer, so the session must live for as long as this
    // scene can be loaded.
    scenes.Register("SelectMusic", [session](engine::World& world, engine::Scene& scene) -> engine::Status {
        auto* object = world.Attach(world.CreateDetached("SongList"), nullptr, &scene);
        object->set_layer(engine::Layers::NameToLayer("UI"));
        object->AddComponent<SongListScreen>()->session = session;
        // A screen, not a popup: the pointer still reaches whatever is over it.
        object->AddComponent<engine::UiFocusGroup>()->modal = false;
        return {};
    });
}

// Makes one entry per song, type and level: a song with single levels 3 and 7 and double level 9
// gives three. A type without levels is skipped.
std::vector<StageRequest> SongListScreen::Charts() {
    std::vector<StageRequest> out;
    for (const auto& [index, song] : content::DBMgr::Ins().SongTable) {
        for (auto type : {DB::Song::STEP::Single, DB::Song::STEP::Double}) {
            const auto* levels = song.Levels->Find(type);
            if (!levels) continue;
            for (int level : *levels) {
                StageRequest r;
                r.song = index;
                r.type = static_cast<int>(type);
                r.level = level;
                out.push_back(r);
            }
        }
    }
    return out;
}

void SongListScreen::Start() {
    keys_ = GetComponent<engine::UiFocusGroup>();
    charts_ = Charts();
    // If the list is now too short for the remembered index, the selection keeps its initial
    // value.
    if (lastSelected_ < static_cast<int>(charts_.size())) selected_ = lastSelected_;
    const int ui = engine::Layers::NameToLayer("UI");
    auto label = [&](const std::string& name, engine::Vec3 at, int size) {
        auto* o = world().CreateObject(name, &gameObject());
        o->set_layer(ui);
        o->transform().set_localPosition(at);
        auto* l = o->AddComponent<engine::Label>();
        l->set_font("NanumGothic");
        l->set_font_size(size);
        return l;
    };
    // Two short lines: the UI space of a tall window is about 600 units wide.
    title_ = label("Title", {0, 480, 0}, 44);
    title_->set_text("Songs");
    label("Hint", {0, 428, 0}, 26)->set_text("arrow keys and Enter, or click");
    for (int i = 0; i < kVisibleRows && i < static_cast<int>(charts_.size()); ++i) {
        engine::Label* row = label("Row" + std::to_string(i), {0, 380 - kRowHeight * static_cast<float>(i), 0}, 34);
        auto* collider = row->gameObject().AddComponent<engine::BoxCollider>();
        // Six units less than the row spacing, so neighbouring rows leave a gap and a click cannot
        // hit two of them.
        collider->size = {1400, kRowHeight - 6, 0};
        auto* button = row->gameObject().AddComponent<engine::Button>();
        // A button belongs to a row, not to a chart, and first_ is read at the click: with first_
        // at 5, row 2 chooses chart 7.
        clicks_.emplace_back(button->on_click.Connect([this, i] { Choose(first_ + i); }));
        rows_.push_back(row);
    }
    Show();
}

void SongListScreen::Show() {
    // Scrolls just far enough to keep the selection visible. If ten rows were visible from 0,
    // selecting 10 would move first_ to 1, and wrapping back to 0 would return it to 0.
    if (selected_ < first_) first_ = selected_;
    if (selected_ >= first_ + kVisibleRows) first_ = selected_ - kVisibleRows + 1;
    for (size_t i = 0; i < rows_.size(); ++i) {
        const int index = first_ + static_cast<int>(i);
        rows_[i]->set_text(index < static_cast<int>(charts_.size()) ? Describe(charts_[static_cast<size_t>(index)]) : "");
        rows_[i]->color = index == selected_ ? kLitColor : engine::Color{1, 1, 1, 1};
    }
}

void SongListScreen::Choose(int index) {
    // Also catches a click on an empty row, whose index lies past the last chart.
    if (index < 0 || index >= static_cast<int>(charts_.size()) || !session) return;
    selected_ = lastSelected_ = index;
    Show();
    session->Play(charts_[static_cast<size_t>(index)]);
}

void SongListScreen::Update() {
    // The empty test also protects the remainders below from a division by zero. Without key
    // focus, the keys belong to something else.
    if (charts_.empty() || !keys_ || !keys_->HasKeys()) return;
    const auto& in = input();
    const int count = static_cast<int>(charts_.size());
    if (in.KeyPressed(engine::kKeyDown)) selected_ = (selected_ + 1) % count;
    // Adding count before subtracting keeps the left side from going negative: with five charts,
    // going up from 0 gives 4 % 5 = 4, the last one.
    if (in.KeyPressed(engine::kKeyUp)) selected_ = (selected_ + count - 1) % count;
    if (in.KeyPressed(engine::kKeyDown) || in.KeyPressed(engine::kKeyUp)) Show();
    if (in.KeyPressed(engine::kKeyReturn) || in.KeyPressed(engine::kKeyKeypadEnter) || in.KeyPressed(kKeySpace))
        Choose(selected_);
}

}  // namespace app
