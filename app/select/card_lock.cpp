// A card's lock display, tap action and texts.
#include "app/select/card_lock.h"

#include <algorithm>
#include <cmath>

namespace app::select {

namespace {

// A paid type without a case here gives None, so its card can show the lock icon while naming no
// sprite.
LockIcon IconFor(DB::Song::LOCK_TYPE type) {
    switch (type) {
    case DB::Song::LOCK_TYPE::GoldShoes: return LockIcon::GoldShoes;
    case DB::Song::LOCK_TYPE::Shoes: return LockIcon::Shoes;
    case DB::Song::LOCK_TYPE::Drop: return LockIcon::Drop;
    case DB::Song::LOCK_TYPE::Daily: return LockIcon::Daily;
    default: return LockIcon::None;
    }
}

}  // namespace

CardLock EvaluateCardLock(const DB::Song& song, bool unlocked, CardFiles files) {
    CardLock lock;
    // For a free song the bundle's presence decides by itself; `unlocked` and the download list
    // are not read.
    if (song.IsFree()) {
        lock.showCover = lock.showDownload = !files.musicBundleExists;
        return lock;
    }
    if (!unlocked) {
        lock.isLocked = true;
        lock.showLockIcon = true;
        lock.lockIcon = IconFor(song.LockType);
        return lock;
    }
    // A paid song goes by the recorded download, not by the file: with musicBundleExists true but
    // no record, the cover and download icon still show.
    lock.showCover = lock.showDownload = !files.inUnlockDownloadList;
    return lock;
}

CardTap TapAction(bool isFrontCard, const CardLock& lock) {
    if (!isFrontCard) return CardTap::TurnToCard;
    if (lock.isLocked) return CardTap::OpenUnlockPopup;
    if (lock.showDownload) return CardTap::OpenDownloadPopup;
    return CardTap::OpenStartPopup;
}

CardTexts MakeCardTexts(const DB::Song& song, bool korean) {
    return {song.GetTitle(korean), song.GetArtist(korean), "BPM " + song.Bpm};
}

float CoverClipping(float progressPercent) {
    // NaN would pass through std::clamp unchanged, so it is caught first and gives the whole
    // cover. Otherwise 25 gives 0.75 and 130 gives 0.
    if (!std::isfinite(progressPercent)) return 1;
    return (100 - std::clamp(progressPercent, 0.0f, 100.0f)) * 0.01f;
}

}  // namespace app::select
