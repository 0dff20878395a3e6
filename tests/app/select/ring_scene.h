// The ring template built in a headless host with a fake selection screen round it: the screen's root
// (event system, a non-modal focus group), its UI camera, the sample songs in the song table and a
// player who owns some of them. Input goes in as touches and keys at the host's own time.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/select/ring_host.h"
#include "app/select/scroll_music_select.h"
#include "engine/render/host.h"

namespace app::test {

struct FakeRingHost final : RingHost {
    std::vector<std::string> pictures;  // songs asked for, in order
    std::vector<std::string> calls;     // "unlock:<song>", "download:<song>", "start:<song>", "error:<text>"
    std::vector<PictureCallback> pending;
    ProgressCallback progress;
    DoneCallback finished;
    Data::PlaySong info;

    void SetLoadPV(const std::string& songIndex, PictureCallback callback) override {
        pictures.push_back(songIndex);
        pending.push_back(std::move(callback));
    }
    void OpenUnLockMusicPopup(const DB::Song& song) override { calls.push_back("unlock:" + song.ID); }
    void OpenUnLockMusicDownLoadPopup(const DB::Song& song, ProgressCallback onProgress, DoneCallback onFinished,
                                      DoneCallback) override {
        calls.push_back("download:" + song.ID);
        progress = std::move(onProgress);
        finished = std::move(onFinished);
    }
    void OnClickSelectMusic(const DB::Song& song) override { calls.push_back("start:" + song.ID); }
    Data::PlaySong& CurrentInfo() override { return info; }
    void OpenErrorPopup(const std::string& text) override { calls.push_back("error:" + text); }
};

struct RingSceneOptions {
    int width = 1280, height = 720;
    std::string lastSong = "free2";  // the last play's song (AllTune)
    std::set<std::string> unlocked{"shoe"};
    // Free songs with their music and unlocked songs with their download recorded.
    std::set<std::string> downloaded{"free2", "shoe"};
    // Run on the host before the ring is made (the photographs add the ui atlases here).
    std::function<void(engine::Host&)> prepare;
};

class RingScene {
public:
    explicit RingScene(RingSceneOptions options = {});
    ~RingScene();

    engine::Host& host() { return *host_; }
    Scroll_MusicSelect& ring() { return *ring_; }
    FakeRingHost& screen() { return screen_; }
    engine::GameObject& root() { return *root_; }
    const engine::Camera& ringCamera() const;
    const engine::Camera& uiCamera() const;
    std::set<std::string>& downloaded() { return options_.downloaded; }

    // Screen point of an object seen through the ring camera (cards) or the UI camera.
    engine::Vec2 OnRing(const engine::GameObject& object) const;
    engine::Vec2 OnUi(const engine::GameObject& object) const;
    engine::Vec2 Centre() const;

    void Frames(int n) { host_->RunFrames(n); }
    void Tap(engine::Vec2 at);
    // Presses at `from`, moves by `dx` in `steps` equal moves (one a frame) and releases where it is.
    void Drag(engine::Vec2 from, float dx, int steps);
    void Key(int key);
    // Frames until the ring is at rest (true) or `seconds` have passed.
    bool Settle(double seconds = 5);

    // Everything the ring raised since the scene was built.
    std::vector<std::string> songEvents;  // onChangeSongInfo: "<list index>/<count>/<song>"
    int finishMoves = 0;
    std::vector<int> levelEvents, channelEvents;

private:
    void Touch(engine::InputEventType type, engine::Vec2 at);

    RingSceneOptions options_;
    FakeRingHost screen_;
    std::unique_ptr<engine::ComponentRegistry> registry_;
    std::unique_ptr<engine::Host> host_;
    engine::GameObject* holder_ = nullptr;
    engine::GameObject* root_ = nullptr;
    Scroll_MusicSelect* ring_ = nullptr;
    std::vector<engine::ScopedConnection> connections_;
};

}  // namespace app::test
