// The song ring's state without the scene: the filtered song list of the current channel and level,
// the song position each card shows, the front card and the song at the front, the position kept per
// channel, and the motion. The screen feeds it input and time and copies its answers onto the cards.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/select/music_channel.h"
#include "app/select/ring_layout.h"
#include "app/select/ring_motion.h"
#include "app/select/song_list.h"

namespace app::select {

class SongRing {
public:
    static constexpr int kNoSong = -1;

    explicit SongRing(RingLayout layout = RingLayout{});

    // Opens on `channel` (the last play's) at the song `lastSong` when the channel lists it, level
    // filter "all". The table and the set are read now and on every filter change; the caller keeps
    // both alive as long as the ring.
    void Start(const SongTable& table, const UnlockedSongs& unlocked, CHANNEL channel, const std::string& lastSong);

    // Filter changes; false when nothing changed. A channel comes back at the position it had (taken
    // modulo its count); the level filter resets to "all" with a channel change.
    bool SetChangeChannel(CHANNEL channel);
    bool SetChangeLevel(int level);
    // Up / Down: the next higher / lower level among "all" and the levels that occur; false at the end.
    bool LevelUp();
    bool LevelDown();
    // How many songs `channel` lists (a channel button with none shows "You have not songlist.").
    int ChannelSongCount(CHANNEL channel) const;

    CHANNEL CurrentChannel() const { return channel_; }
    int CurrentLevel() const { return level_; }
    const std::vector<DB::Channel>& SongList() const { return songList_; }
    const std::set<int>& LevelsShown() const { return levelsShown_; }
    // No song in the channel and level: the cards keep nothing to show and no song event is raised.
    bool IsEmpty() const { return songList_.empty(); }
    int MaxSongListCount() const { return static_cast<int>(songList_.size()); }

    const RingLayout& Layout() const { return layout_; }
    int FrontCard() const { return frontCard_; }
    // The song position at the front, 0 … count−1 (0 when empty).
    int CurrentSongListIndex() const;
    // The front song's index (the song table key); none when empty.
    std::optional<std::string> CurrentSongIndex() const;
    // The song position card `card` shows, kNoSong for a card never filled since the list changed.
    int CardSongPosition(int card) const;
    std::optional<std::string> CardSongIndex(int card) const;

    // Card `card` came to the front (it passed the front trigger): its song becomes the current one and
    // the cards around it are refilled.
    void SetCurrentIndex(int card);

    // Input. A drag turns at once; its release snaps; a tap on a card turns the short way to it;
    // Left / Right turn by one card; Stop turns back to the front card.
    void DragStart() { motion_.DragStart(); }
    void Drag(float dx);
    void DragEnd(float dx);
    // The number of places the ring turns for a tap on `card` (0 for the front card, which plays).
    int TapTurn(int card) const { return layout_.StepsBetween(frontCard_, card); }
    void SetSelect(int card);
    void KeyLeft() { Turn(-1); }
    void KeyRight() { Turn(+1); }
    void StopMoveScroll() { SetSelect(frontCard_); }

    // One frame of smoothing; the cards passing the front become current one by one. True on the frame
    // the ring comes to rest after a release, tap or key (the screen then shows the song's info, unless
    // the ring is empty).
    bool Step(float dt);
    RingMotion& Motion() { return motion_; }
    const RingMotion& Motion() const { return motion_; }

private:
    void Turn(int cards);
    // Walks the front one card at a time to the card at ring angle `degrees`.
    void Follow(float degrees);
    void RebuildBase();
    void ApplyLevel();
    void Refill();
    int& StoredPosition() { return positions_[static_cast<std::size_t>(channel_)]; }
    int StoredPosition() const { return positions_[static_cast<std::size_t>(channel_)]; }

    RingLayout layout_;
    RingMotion motion_;
    const SongTable* table_ = nullptr;
    const UnlockedSongs* unlocked_ = nullptr;
    CHANNEL channel_ = CHANNEL::AllTune;
    int level_ = 0;
    std::vector<DB::Channel> baseSongList_;
    std::vector<DB::Channel> songList_;
    std::set<int> levelsShown_;
    std::array<int, kChannelCount> positions_{};
    int frontCard_ = 0;
    std::vector<int> cardSongs_;
};

}  // namespace app::select
