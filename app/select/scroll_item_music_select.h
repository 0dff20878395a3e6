// ScrollItem_MusicSelect: one card of the song ring. It shows a song's jacket (asked of the screen, with
// a waiting indicator until it comes), its title, artist and tempo in the device language, and its lock:
// the lock icon, the dark cover (whose visible share follows a running download) and the download icon.
// A tap turns the ring to the card, or at the front opens what the song's lock asks for.
#pragma once

#include <string>
#include <vector>

#include "app/select/card_lock.h"
#include "engine/core/result.h"
#include "engine/render/image.h"
#include "engine/core/liveness.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class Scroll_MusicSelect;

class ScrollItem_MusicSelect final : public engine::Component {
public:
    engine::GameObject* mainRenderer = nullptr;      // jacket sprite
    engine::GameObject* waittingRenderer = nullptr;  // shown until the jacket comes
    engine::GameObject* LockBG = nullptr;            // cover (a FillImage: its fill is the "_ClippingUp" value)
    engine::GameObject* LockTypeIcon = nullptr;
    engine::GameObject* DownloadIcon = nullptr;
    engine::GameObject* Select = nullptr;            // front highlight
    engine::GameObject* textSongName = nullptr;
    engine::GameObject* textAts = nullptr;
    engine::GameObject* textBPM = nullptr;
    engine::GameObject* content = nullptr;           // everything drawn; hidden while the card has no song
    // Lock icon sprites: gold shoes, shoes, drop, daily; then the one for the other paid kinds.
    std::vector<std::string> icon{"lock_goldshoes", "lock_shoes", "lock_drop", "lock_daily", "lock"};

    // Joins the ring: its tap and the ring's move events.
    void Init(Scroll_MusicSelect& ring, int index);
    // Shows song `tableKey` (position `songListIndex` in the list); nothing is reloaded when it is the
    // song already shown. A null `data` (not in the table) leaves texts and lock as they were.
    void Set(int index, int songListIndex, const std::string& tableKey, const DB::Song* data);
    // No song on this card (an empty list, or a card not filled since the list changed).
    void Clear();
    void UpdateLock();
    // A tap: ignored when it ends a drag.
    void OnClick_Select();
    // What a tap does, also from the keyboard: turn to the card, or at the front open its popup.
    void Activate();
    void DownloadProgressChanged(int percent);
    void DownloadFileCompleted();
    // The picture queue's answer for `name`; an answer for a song the card no longer shows is dropped.
    void LoadedBundleComplate(const std::string& name, engine::Result<engine::Image> picture);

    int Index() const { return index_; }
    int SongListIndex() const { return songListIndex_; }
    const std::string& TableKey() const { return tableKey_; }
    bool HasSong() const { return !tableKey_.empty(); }
    bool IsLocked() const { return lock_.isLocked; }
    const select::CardLock& Lock() const { return lock_; }
    float CoverClipping() const { return clipping_; }
    bool IsPictureShown() const { return pictureShown_; }

    // Texts wider than this (local units of the card's art) are narrowed to fit.
    float textWidth = 270;

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<ScrollItem_MusicSelect>& f);

private:
    void ShowSelect();
    void ShowLock();
    void ClearPicture();

    Scroll_MusicSelect* ring_ = nullptr;
    int index_ = 0;
    int songListIndex_ = 0;
    std::string tableKey_;
    const DB::Song* data_ = nullptr;
    select::CardLock lock_;
    float clipping_ = 1;
    bool pictureShown_ = false;
    engine::Liveness liveness_;
    std::vector<engine::ScopedConnection> connections_;
};

}  // namespace app
