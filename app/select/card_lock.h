// What a card shows of its song's lock: the lock icon, the dark cover and the download icon, and what
// a tap on it does. The screen supplies the two file facts (music bundle present, download recorded).
#pragma once

#include <string>

#include "content/song.h"

namespace app::select {

// Lock icon sprites of a card, in the order the card's icon array holds them.
enum class LockIcon { None = -1, GoldShoes = 0, Shoes = 1, Drop = 2, Daily = 3 };

struct CardLock {
    bool isLocked = false;      // the song must be unlocked before it can be played
    bool showLockIcon = false;
    LockIcon lockIcon = LockIcon::None;  // the sprite on the lock icon (none for the other paid types)
    bool showCover = false;     // the dark cover (it also shows download progress)
    bool showDownload = false;  // the music must be downloaded first

    friend bool operator==(const CardLock&, const CardLock&) = default;
};

struct CardFiles {
    bool musicBundleExists = false;  // data folder + song index + "_a"
    bool inUnlockDownloadList = false;  // the unlocked song's download is recorded
};

// Lock types outside the table's values count as free songs.
CardLock EvaluateCardLock(const DB::Song& song, bool unlocked, CardFiles files);

enum class CardTap { TurnToCard, OpenUnlockPopup, OpenDownloadPopup, OpenStartPopup };

// A tap on a card: a card off the front turns the ring; at the front the lock decides.
CardTap TapAction(bool isFrontCard, const CardLock& lock);

// The card's three texts in the device language; the tempo text is shown as stored.
struct CardTexts {
    std::string title;
    std::string artist;
    std::string bpm;
};
CardTexts MakeCardTexts(const DB::Song& song, bool korean);

// Download progress 0…100 as the cover's clipping value (1 = whole cover, 0 = gone); clamped.
float CoverClipping(float progressPercent);

}  // namespace app::select
