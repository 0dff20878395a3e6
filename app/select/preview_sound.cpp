// A clip that arrives after the ring has moved on is kept but not played: only the song at the front
// is heard.
#include "app/select/preview_sound.h"

#include "engine/core/log.h"
#include "stage/sound_mgr.h"

namespace app {

// Fills every empty hook except isLoading and shopOpen, which are tested at each use. The defaults
// look up SoundMgr at call time, so without one they do nothing.
PreviewSound::PreviewSound(BundleLoader& loader, Hooks hooks) : loader_(loader), hooks_(std::move(hooks)) {
    if (!hooks_.play)
        hooks_.play = [](const engine::SharedClip& clip) {
            if (auto* sound = stage::SoundMgr::Ins()) sound->PlayMusicSound(clip);
        };
    if (!hooks_.fadeOut)
        hooks_.fadeOut = [] {
            if (auto* sound = stage::SoundMgr::Ins()) sound->FadeOutMusicSound();
        };
    if (!hooks_.stop)
        hooks_.stop = [] {
            if (auto* sound = stage::SoundMgr::Ins()) sound->StopMusicSound();
        };
    if (!hooks_.fileOf)
        hooks_.fileOf = [](const std::string& songIndex) {
            return FindMusicBundleFile(content::AssetBundleMgr::MUSIC_TYPE::PA, songIndex);
        };
}

PreviewSound::~PreviewSound() {
    Clear();
}

// Clearing wanted_ keeps a clip still loading for the previous song silent when it arrives. An
// empty index also cancels a pending start.
void PreviewSound::OnChangeSong(const std::string& songIndex) {
    song_ = songIndex;
    wanted_.clear();
    if (songIndex.empty()) {
        state_ = State::Idle;
        return;
    }
    if (hooks_.isLoading && hooks_.isLoading()) {
        state_ = State::AfterLoading;
        return;
    }
    state_ = State::Delayed;
    delay_ = kStartDelay;
}

void PreviewSound::Update(float deltaTime) {
    switch (state_) {
        case State::Idle:
            return;
        case State::AfterLoading:
            // Once loading ends the preview starts at once, without the 0.1 s delay.
            if (hooks_.isLoading && hooks_.isLoading()) return;
            state_ = State::Idle;
            StartPreview();
            return;
        case State::Delayed:
            // Written so that NaN returns too; subtracted, it would make delay_ NaN and start the
            // preview early. With frames of 0.04 s, delay_ goes 0.06, 0.02, -0.02 and the third
            // frame starts it.
            if (!(deltaTime > 0)) return;
            delay_ -= deltaTime;
            if (delay_ > 0) return;
            state_ = State::Idle;
            StartPreview();
            return;
    }
}

// Loads in flight go on and their clips are still kept, but with wanted_ empty none of them plays.
void PreviewSound::FadeOut() {
    state_ = State::Idle;
    wanted_.clear();
    hooks_.fadeOut();
}

void PreviewSound::Stop() {
    state_ = State::Idle;
    wanted_.clear();
    hooks_.stop();
}

void PreviewSound::Clear() {
    state_ = State::Idle;
    wanted_.clear();
    // The load callbacks capture this, so they must be cancelled before the object goes.
    for (const auto& [song, ticket] : loading_) loader_.Cancel(ticket);
    loading_.clear();
    acList_.clear();
}

void PreviewSound::StartPreview() {
    wanted_ = song_;
    if (auto it = acList_.find(song_); it != acList_.end()) {
        Play(it->second);
        return;
    }
    LoadPAAudio(song_);
}

void PreviewSound::LoadPAAudio(const std::string& songIndex) {
    if (loading_.contains(songIndex)) return;  // the load in flight plays it if it is still wanted
    engine::LogInfo("!!! LoadPAAudio");
    const MusicBundleFile file = hooks_.fileOf(songIndex);
    const BundleLoader::Ticket ticket = loader_.LoadClip(
        file.path, file.bundleName, songIndex, [this, songIndex](engine::Result<engine::SharedClip> clip) {
            // Erased before the result is checked, so a failed song can be requested again.
            loading_.erase(songIndex);
            if (!clip) {
                // A missing preview plays nothing; a later visit tries again.
                engine::LogWarning("LoadPAAudio " + songIndex + ": " + clip.error().message);
                return;
            }
            engine::LogInfo("!!! LoadPAAudio:: Load_MusicComplete");
            acList_[songIndex] = *clip;
            if (songIndex == wanted_) Play(*clip);
        });
    loading_[songIndex] = ticket;
}

// Checked when the clip is ready, so a shop opened during the load also silences it; that start is
// dropped, not postponed.
void PreviewSound::Play(const engine::SharedClip& clip) {
    if (hooks_.shopOpen && hooks_.shopOpen()) return;
    hooks_.play(clip);
}

}  // namespace app
