// The song ring's state.
#include "app/select/song_ring.h"

#include <algorithm>

namespace app::select {

// Keeps the song on each card in step with the turning ring. A channel change rebuilds the base
// list, a level change only filters it again, and both then clear the card assignments and refill
// around the front card. Drags and frame steps end in Follow, which passes each card crossing the
// front to SetCurrentIndex, where that card's song position is stored for the channel. Until Start
// has supplied the table and the unlocked set, the lists stay empty.
SongRing::SongRing(RingLayout layout)
    : layout_(layout), motion_(layout.DegreesPerCard()), cardSongs_(static_cast<std::size_t>(layout.CardCount()), kNoSong) {}

void SongRing::Start(const SongTable& table, const UnlockedSongs& unlocked, CHANNEL channel, const std::string& lastSong) {
    table_ = &table;
    unlocked_ = &unlocked;
    channel_ = static_cast<int>(channel) >= 0 && channel < CHANNEL::Max ? channel : CHANNEL::AllTune;
    level_ = 0;
    positions_.fill(0);
    RebuildBase();
    for (std::size_t i = 0; i < baseSongList_.size(); ++i) {
        if (baseSongList_[i].SongName == lastSong) {
            StoredPosition() = static_cast<int>(i);
            break;
        }
    }
    ApplyLevel();
}

int SongRing::ChannelSongCount(CHANNEL channel) const {
    if (!table_ || !unlocked_) return 0;
    return static_cast<int>(BuildBaseSongList(*table_, *unlocked_, channel).size());
}

bool SongRing::SetChangeChannel(CHANNEL channel) {
    if (channel == channel_ || static_cast<int>(channel) < 0 || channel >= CHANNEL::Max) return false;
    channel_ = channel;
    level_ = 0;
    RebuildBase();
    ApplyLevel();
    return true;
}

bool SongRing::SetChangeLevel(int level) {
    if (level == level_ || level < 0 || level > kMaxLevel) return false;
    level_ = level;
    ApplyLevel();
    return true;
}

bool SongRing::LevelUp() {
    // upper_bound skips the current level itself, so from 0 (all) this lands on the lowest level
    // that occurs.
    auto next = levelsShown_.upper_bound(level_);
    return next != levelsShown_.end() && SetChangeLevel(*next);
}

bool SongRing::LevelDown() {
    if (level_ == 0) return false;
    // With levels 3, 5 and 9 shown and 5 current, lower_bound finds 5 and one step back gives 3.
    // From 3 it is already at begin(), so the filter returns to 0.
    auto below = levelsShown_.lower_bound(level_);
    return SetChangeLevel(below == levelsShown_.begin() ? 0 : *std::prev(below));
}

void SongRing::RebuildBase() {
    baseSongList_ = table_ && unlocked_ ? BuildBaseSongList(*table_, *unlocked_, channel_) : std::vector<DB::Channel>{};
}

void SongRing::ApplyLevel() {
    LevelFilterResult filtered = FilterByLevel(baseSongList_, level_);
    songList_ = std::move(filtered.songList);
    levelsShown_ = std::move(filtered.levelsShown);
    // Positions of the old list mean nothing in the new one: a card left over from it would otherwise
    // bring a position past the new list's end to the front.
    std::fill(cardSongs_.begin(), cardSongs_.end(), kNoSong);
    // The stored position may come from a longer list: 12 in a list of 5 becomes 2. An empty list
    // has no count to wrap by, so the position is left as it was.
    if (!songList_.empty()) StoredPosition() = WrapIndex(StoredPosition(), MaxSongListCount());
    Refill();
}

void SongRing::Refill() {
    for (const RingLayout::Fill& fill : layout_.Refill(frontCard_, StoredPosition(), MaxSongListCount())) {
        cardSongs_[static_cast<std::size_t>(fill.card)] = fill.songPosition;
    }
}

int SongRing::CurrentSongListIndex() const { return IsEmpty() ? 0 : WrapIndex(StoredPosition(), MaxSongListCount()); }

std::optional<std::string> SongRing::CurrentSongIndex() const {
    if (IsEmpty()) return std::nullopt;
    return songList_[static_cast<std::size_t>(CurrentSongListIndex())].SongName;
}

int SongRing::CardSongPosition(int card) const {
    if (card < 0 || card >= layout_.CardCount()) return kNoSong;
    return cardSongs_[static_cast<std::size_t>(card)];
}

std::optional<std::string> SongRing::CardSongIndex(int card) const {
    const int position = CardSongPosition(card);
    if (position == kNoSong || position >= MaxSongListCount()) return std::nullopt;
    return songList_[static_cast<std::size_t>(position)].SongName;
}

void SongRing::SetCurrentIndex(int card) {
    frontCard_ = WrapIndex(card, layout_.CardCount());
    const int position = CardSongPosition(frontCard_);
    // A card that shows no song leaves the stored position untouched.
    if (position != kNoSong && position < MaxSongListCount()) StoredPosition() = position;
    Refill();
}

void SongRing::Drag(float dx) {
    motion_.Drag(dx);
    Follow(motion_.Angle());
}

void SongRing::DragEnd(float dx) { motion_.DragEnd(dx); }

void SongRing::SetSelect(int card) {
    // The turn is counted from the snapped angle, so a tap while the ring is between two cards
    // still aims at a card's resting place. For the front card the count is 0 and the ring just
    // settles back.
    motion_.TurnTo(motion_.Snap(motion_.Angle()) + layout_.DegreesPerCard() * static_cast<float>(TapTurn(card)));
    Refill();
}

void SongRing::Turn(int cards) { motion_.TurnByCards(cards); }

bool SongRing::Step(float dt) {
    const bool arrived = motion_.Step(dt);
    // Follow runs before the result is returned, so the front card and its song are already
    // current on the frame that reports the arrival.
    Follow(motion_.Angle());
    return arrived;
}

void SongRing::Follow(float degrees) {
    const int target = layout_.FrontCardAt(degrees);
    // SetCurrentIndex takes the song position already on the card, so the walk goes one card at a
    // time and lets each refill prepare the cards ahead; a jump could land on a card not yet
    // refilled. With steps at -3, direction is -1 and three passes reach 0.
    int steps = layout_.StepsBetween(frontCard_, target);
    const int direction = steps > 0 ? 1 : -1;
    for (; steps != 0; steps -= direction) SetCurrentIndex(layout_.CardAt(frontCard_, direction));
}

}  // namespace app::select
