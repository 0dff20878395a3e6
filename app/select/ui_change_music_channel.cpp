// A channel button.
#include "app/select/ui_change_music_channel.h"

#include "app/select/scroll_music_select.h"
#include "content/db_mgr.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace app {

// The ring is not needed for taps, because OnClick looks it up each time. Only the pressed state
// and the song count wait for Join.
void UIChangeMusicChannel::Start() {
    if (auto* button = GetComponent<engine::Button>()) click_ = button->on_click.Connect([this] { OnClick(); });
    Join();
}

// Each try that finds no ring books another one kRetrySeconds (0.1 s) later, so the button joins
// whenever the ring appears.
void UIChangeMusicChannel::Join() {
    auto* ring = Scroll_MusicSelect::Ins();
    if (!ring) {
        retry_ = Invoke(kRetrySeconds, [this] { Join(); });
        return;
    }
    joined_ = true;
    songCount_ = ring->ChannelSongCount(static_cast<Scroll_MusicSelect::CHANNEL>(Type));
    changed_ = ring->onSelectChangeChannel.Connect([this](int channel) { ShowPressed(channel); });
    // Called once by hand, so the button is right from the start instead of waiting for the next
    // channel change.
    ShowPressed(static_cast<int>(ring->CurrentChannel()));
}

void UIChangeMusicChannel::ShowPressed(int channel) {
    if (auto* button = GetComponent<engine::Button>()) button->SetForcedPressed(channel == Type);
}

bool UIChangeMusicChannel::IsPressed() const {
    auto* button = GetComponent<engine::Button>();
    return button && button->IsPressed();
}

void UIChangeMusicChannel::OnClick() {
    auto* ring = Scroll_MusicSelect::Ins();
    if (!ring) return;
    // The count may have grown since the button started (a song was unlocked meanwhile).
    songCount_ = ring->ChannelSongCount(static_cast<Scroll_MusicSelect::CHANNEL>(Type));
    // A channel without songs never reaches the ring, so the ring's channel and the pressed button
    // stay as they were.
    if (songCount_ > 0) {
        ring->SetChangeChannel(static_cast<Scroll_MusicSelect::CHANNEL>(Type));
        return;
    }
    if (ring->host) ring->host->OpenErrorPopup(content::DBMgr::Ins().GetString("You have not songlist."));
}

}  // namespace app
