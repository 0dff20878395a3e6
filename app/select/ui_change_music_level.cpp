// A level button.
#include "app/select/ui_change_music_level.h"

#include "app/select/music_channel.h"
#include "app/select/scroll_music_select.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace app {

void UIChangeMusicLevel::Start() {
    if (auto* button = GetComponent<engine::Button>()) click_ = button->on_click.Connect([this] { OnClick(); });
    // The icon depends only on Level, so it is drawn at once, even if Join still has to wait for
    // the ring.
    ShowIcon();
    Join();
}

void UIChangeMusicLevel::Join() {
    auto* ring = Scroll_MusicSelect::Ins();
    if (!ring) {
        retry_ = Invoke(kRetrySeconds, [this] { Join(); });
        return;
    }
    joined_ = true;
    changed_ = ring->onSelectChangeLevel.Connect([this](int level) { ShowPressed(level); });
    ShowPressed(ring->CurrentLevel());
}

// Changes the level of a button that may already be in use. Before the join the pressed state is
// left alone, because Join sets it from the new Level when the ring is found.
void UIChangeMusicLevel::Set(int level) {
    Level = level;
    ShowIcon();
    if (auto* ring = Scroll_MusicSelect::Ins(); ring && joined_) ShowPressed(ring->CurrentLevel());
}

void UIChangeMusicLevel::ShowIcon() {
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) sprite->set_sprite(select::GetLevelIconString(Level));
}

void UIChangeMusicLevel::ShowPressed(int level) {
    // Level is read at the time of the call, so after Set the connection made in Join compares
    // with the new level and needs no renewal.
    if (auto* button = GetComponent<engine::Button>()) button->SetForcedPressed(level == Level);
}

bool UIChangeMusicLevel::IsPressed() const {
    auto* button = GetComponent<engine::Button>();
    return button && button->IsPressed();
}

void UIChangeMusicLevel::OnClick() {
    if (auto* ring = Scroll_MusicSelect::Ins()) ring->SetChangeLevel(Level);
}

}  // namespace app
