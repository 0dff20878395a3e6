// Rows are copied from the template's first row as a song needs them and kept for the next song; rows
// left over from a longer song are hidden. A song whose scores are not known (its request failed)
// shows an empty list rather than the scores of the song before.
#include "app/select/ui_bottom_info.h"

#include "app/select/bottom_info_rules.h"
#include "app/select/ui_level_info.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "engine/text/number_format.h"
#include "engine/text/text_format.h"
#include "engine/ui/scroll_panel.h"
#include "online/game/game_mgr.h"

namespace app {
namespace {

// Drives the score panel from three signals: a starting request swaps the list for the busy sign,
// new best scores swap it back and rewrite the rows, and a ring move rewrites the position text.
// Row hands out existing rows and clones the first when they run out, so Start has to store that
// first row before scores can be shown; an update arriving earlier only sets a flag, and Start
// then reads the scores at its end. Update turns the busy sign and repeats the layout check on
// real time. Text goes through SetText, which skips a null object or one without a Label.
void SetText(engine::GameObject* o, const std::string& text) {
    if (auto* label = o ? o->GetComponent<engine::Label>() : nullptr) label->set_text(text);
}

constexpr const char* kSpinner[] = {"001", "002", "003", "004"};

}  // namespace

void UIBottomInfo::Listen(engine::Signal<>& sendPKBestScore, engine::Signal<>& updateBestScore,
                          engine::Signal<int, int>& updateSongInfo) {
    // Dropping the old connections first lets a second call replace the earlier wiring instead of
    // handling each signal twice.
    listening_.clear();
    listening_.emplace_back(sendPKBestScore.Connect([this] { OnSendPKBestScore(); }));
    listening_.emplace_back(updateBestScore.Connect([this] { OnUpdateBestScore(); }));
    listening_.emplace_back(
        updateSongInfo.Connect([this](int index, int count) { OnUpdateSongInfo(index, count); }));
}

void UIBottomInfo::Start() {
    // Without a usable template rows_ stays empty and Row returns null, so no chart rows appear
    // while the rest of the panel still runs.
    if (auto* first = rowTemplate ? rowTemplate->GetComponent<UILevelInfo>() : nullptr)
        rows_ = {first};
    else
        engine::LogWarning("UIBottomInfo on \"" + gameObject().name() +
                           "\": no row template with a UILevelInfo");
    if (busy) busy->SetActive(false);
    for (UILevelInfo* row : rows_) row->gameObject().SetActive(false);
    ShowWorldBest("", "", "");
    ResetScroll(0);
    CheckSize();
    // Set before the call below, which would otherwise only raise updateBeforeStart_ again and
    // return.
    started_ = true;
    if (updateBeforeStart_) OnUpdateBestScore();
}

void UIBottomInfo::OnDestroy() {
    listening_.clear();
}

bool UIBottomInfo::IsBusy() const {
    return busy && busy->activeSelf();
}

void UIBottomInfo::OnUpdateSongInfo(int listIndex, int count) {
    SetText(positionText, engine::FormatText("({0}/{1})", listIndex + 1, count));
}

void UIBottomInfo::OnSendPKBestScore() {
    if (busy) busy->SetActive(true);
    if (scoreList) scoreList->SetActive(false);
    ResetScroll(0);
}

void UIBottomInfo::OnUpdateBestScore() {
    if (!started_) {
        updateBeforeStart_ = true;
        return;
    }
    if (busy) busy->SetActive(false);
    if (scoreList) scoreList->SetActive(true);
    const std::string song = currentSongIndex ? currentSongIndex() : std::string();
    // Null covers a missing game manager, an empty song index and a song without an entry alike;
    // the world best is then blanked and no row is filled.
    const online::MyBestScore* scores = nullptr;
    if (auto* game = online::GameMgr::Ins(); game && !song.empty())
        if (auto it = game->MyBestScoreList.find(song); it != game->MyBestScoreList.end())
            scores = &it->second;

    std::vector<std::pair<DB::Song::STEP, online::MusicScoreItem>> items;
    if (scores) {
        const auto& best = scores->TotalWorldBestInfo;
        ShowWorldBest(best.NickName, best.NickNameUID, engine::FormatNumber(best.Score, "###,##0"));
        items = BestScoreRows(*scores);
    } else {
        ShowWorldBest("", "", "");
    }
    std::size_t shown = 0;
    for (const auto& [step, item] : items) {
        UILevelInfo* row = Row(shown);
        // A failed copy ends the list here; the rows filled so far stay visible and shown counts
        // just those.
        if (!row) break;
        row->Set(step, item);
        row->gameObject().SetActive(true);
        ++shown;
    }
    for (std::size_t i = shown; i < rows_.size(); ++i) rows_[i]->gameObject().SetActive(false);
    ResetScroll(shown);
}

// Returns the row at index, or null when there is no template or the copy fails. Ask in ascending
// order: a new row is appended at the end whatever the index, while its name and place are worked
// out from index.
UILevelInfo* UIBottomInfo::Row(std::size_t index) {
    if (index < rows_.size()) return rows_[index];
    if (rows_.empty()) return nullptr;
    engine::GameObject& first = rows_.front()->gameObject();
    auto copy = engine::CloneObject(world(), first, first.parent());
    if (!copy) {
        engine::LogWarning("UIBottomInfo: cannot copy a score row: " + copy.error().message);
        return nullptr;
    }
    engine::GameObject* row = *copy;
    row->set_name(first.name() + std::to_string(index));
    engine::Vec3 at = first.transform().localPosition();
    // The offset is counted from the first row, not the previous one: with a rowHeight of 40,
    // index 3 lowers y by 120.
    at.y -= rowHeight * static_cast<float>(index);
    row->transform().set_localPosition(at);
    rows_.push_back(row->GetComponent<UILevelInfo>());
    return rows_.back();
}

void UIBottomInfo::ShowWorldBest(const std::string& nick, const std::string& uid, const std::string& score) {
    SetText(worldBestNick, nick);
    SetText(worldBestNickUID, uid);
    SetText(worldBestScore, score);
}

void UIBottomInfo::ResetScroll(std::size_t rowCount) {
    auto* panel = scrollPanel ? scrollPanel->GetComponent<engine::ScrollPanel>() : nullptr;
    if (!panel) return;
    panel->content_length = rowHeight * static_cast<float>(rowCount);
    panel->ResetPosition();
}

void UIBottomInfo::Update() {
    if (IsBusy()) {
        spinTimer_ += clocks().real_delta;
        if (spinTimer_ >= 0.1) {
            // Restarting at zero rather than subtracting 0.1 means a long frame advances the
            // spinner by one picture only.
            spinTimer_ = 0;
            spinFrame_ = (spinFrame_ + 1) % 4;
            if (auto* sprite = busy->GetComponent<engine::SpriteRenderer>())
                sprite->set_sprite(kSpinner[spinFrame_]);
        }
    }
    sizeTimer_ -= clocks().real_delta;
    if (sizeTimer_ > 0) return;
    // Set to 1 rather than raised by 1, so a long stall is followed by a single check, not a run
    // of them.
    sizeTimer_ = 1;
    CheckSize();
}

// Positions count from the middle of the view, hence the halves: in a view 720 high, a bar centre
// 80 above the bottom edge gets y -280. The window's own size decides the orientation, and a
// square window counts as landscape.
void UIBottomInfo::CheckSize() {
    const engine::Vec2 screen = world().screen_size();
    const engine::Vec2 view = UiViewSize(screen);
    const bool landscape = screen.x >= screen.y;
    if (bar) {
        bar->transform().set_localPosition(
            {0, -view.y / 2 + barCenterFromBottom, bar->transform().localPosition().z});
        if (auto* backing = bar->GetComponent<engine::SpriteRenderer>())
            backing->set_size({view.x + 60, backing->size().y});  // its rounded ends beyond the edges
    }
    if (scorePanel) {
        const float z = scorePanel->transform().localPosition().z;
        scorePanel->transform().set_localPosition(
            landscape ? engine::Vec3{view.x / 2 - landscapePanelInset, landscapePanelY, z}
                      : engine::Vec3{0, -view.y / 2 + portraitPanelFromBottom, z});
        // A window height of 0 gives aspect 0 instead of a division by zero. PanelScale also
        // receives the aspect of the previous check, and when it returns nothing the panel keeps
        // its present scale.
        const float aspect = screen.y > 0 ? screen.x / screen.y : 0;
        if (auto scale = PanelScale(aspect, lastAspect_))
            scorePanel->transform().set_localScale({*scale, *scale, 1});
        lastAspect_ = aspect;
    }
}

}  // namespace app
