// One card of the song ring.
#include "app/select/scroll_item_music_select.h"

#include <cmath>

#include "app/select/scroll_music_select.h"
#include "content/bundle_assets.h"
#include "engine/core/log.h"
#include "engine/render/fill_image.h"
#include "engine/render/label.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

namespace app {

namespace {

// Fills one card of the ring with a song and turns a tap or Enter into the action that its lock
// calls for. The ring calls Set every frame, but only a changed table key does real work: the
// picture is emptied, a new one is asked of the host, and lock and texts are rewritten. The answer
// comes back later through LoadedBundleComplate and is checked against tableKey_. The ring
// evaluates the lock; the card keeps the result in lock_, which both ShowLock and Activate read.
// Init has to come before Set, because without ring_ no picture is requested and no lock
// evaluated.
void Show(engine::GameObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void SetText(engine::GameObject* object, const std::string& text) {
    if (auto* label = object ? object->GetComponent<engine::Label>() : nullptr) label->set_text(text);
}

}  // namespace

void ScrollItem_MusicSelect::DescribeFields(engine::FieldList<ScrollItem_MusicSelect>& f) {
    f.Add("mainRenderer", &ScrollItem_MusicSelect::mainRenderer);
    f.Add("waittingRenderer", &ScrollItem_MusicSelect::waittingRenderer);
    f.Add("LockBG", &ScrollItem_MusicSelect::LockBG);
    f.Add("LockTypeIcon", &ScrollItem_MusicSelect::LockTypeIcon);
    f.Add("DownloadIcon", &ScrollItem_MusicSelect::DownloadIcon);
    f.Add("Select", &ScrollItem_MusicSelect::Select);
    f.Add("textSongName", &ScrollItem_MusicSelect::textSongName);
    f.Add("textAts", &ScrollItem_MusicSelect::textAts);
    f.Add("textBPM", &ScrollItem_MusicSelect::textBPM);
    f.Add("content", &ScrollItem_MusicSelect::content);
    f.Add("icon", &ScrollItem_MusicSelect::icon);
    f.Add("textWidth", &ScrollItem_MusicSelect::textWidth);
    f.Method("OnClick_Select", &ScrollItem_MusicSelect::OnClick_Select);
}

void ScrollItem_MusicSelect::Init(Scroll_MusicSelect& ring, int index) {
    ring_ = &ring;
    index_ = index;
    // Dropping the old connections first keeps a repeated Init from answering each tap or move
    // event twice.
    connections_.clear();
    connections_.emplace_back(ring.onStartMove.Connect([this] { ShowSelect(); }));
    connections_.emplace_back(ring.onFinishMove.Connect([this] { ShowSelect(); }));
    if (auto* button = GetComponent<engine::Button>())
        connections_.emplace_back(button->on_click.Connect([this] { OnClick_Select(); }));
}

void ScrollItem_MusicSelect::Start() {
    // Reads pictureShown_ instead of assuming an empty card, since Set may already have run and
    // its picture arrived.
    Show(waittingRenderer, !pictureShown_);
    ShowSelect();
}

void ScrollItem_MusicSelect::LateUpdate() {
    // A label knows its width once it has been laid out; a long title is narrowed, never cut.
    for (engine::GameObject* text : {textSongName, textAts, textBPM}) {
        auto* label = text ? text->GetComponent<engine::Label>() : nullptr;
        if (!label) continue;
        const float width = label->TextSize().x;
        // A width of 360 against a textWidth of 270 gives 0.75; a width of 200 gives 1, which also
        // undoes the narrowing left by a longer title. A textWidth of 0 or less turns the fitting
        // off.
        const float fit = width > textWidth && textWidth > 0 ? textWidth / width : 1;
        engine::Vec3 scale = text->transform().localScale();
        if (std::abs(scale.x - fit) > 1e-4f) {
            scale.x = fit;
            text->transform().set_localScale(scale);
        }
    }
}

void ScrollItem_MusicSelect::OnDestroy() {
    // Ended first, so that picture and download callbacks still held by the host no longer reach
    // this card.
    liveness_.End();
    connections_.clear();
    ClearPicture();
}

void ScrollItem_MusicSelect::Set(int index, int songListIndex, const std::string& tableKey, const DB::Song* data) {
    index_ = index;
    // Stored before the early return below: a filter change can leave the same song on the card
    // but at another position in the list.
    songListIndex_ = songListIndex;
    Show(content, true);
    // A song already shown keeps its lock too, so a changed unlock state reaches the card through
    // UpdateLock, not through here.
    if (tableKey == tableKey_) return;
    tableKey_ = tableKey;
    // The old jacket goes at once, or it would stand under the new song's title until the next
    // picture arrives.
    ClearPicture();
    Show(waittingRenderer, true);
    if (ring_ && ring_->host) {
        ring_->host->SetLoadPV(tableKey_,
                               liveness_.Guard([this](const std::string& name, engine::Result<engine::Image> picture) {
                                   LoadedBundleComplate(name, std::move(picture));
                               }));
    }
    if (!data) return;
    data_ = data;
    UpdateLock();
    const select::CardTexts texts = select::MakeCardTexts(*data_, ring_ && ring_->Korean());
    SetText(textSongName, texts.title);
    SetText(textAts, texts.artist);
    SetText(textBPM, texts.bpm);
}

void ScrollItem_MusicSelect::Clear() {
    // An empty key makes HasSong false, which stops taps, and makes the next Set reload even the
    // song that was here before.
    tableKey_.clear();
    data_ = nullptr;
    lock_ = {};
    ClearPicture();
    Show(content, false);
}

void ScrollItem_MusicSelect::LoadedBundleComplate(const std::string& name, engine::Result<engine::Image> picture) {
    // Pictures come one after another; the card may show another song by the time this one comes.
    if (name != tableKey_) return;
    ClearPicture();
    // A failed picture leaves the waiting indicator on, as only a texture that was really set
    // hides it.
    if (!picture) {
        engine::LogError("!!! ScrollItem_MusicSelect::LoadedBundleComplate : not find: " + name + " (" +
                         picture.error().message + ")");
        return;
    }
    auto* sprite = mainRenderer ? mainRenderer->GetComponent<engine::SpriteRenderer>() : nullptr;
    auto* device = world().service<engine::RenderDevice>();
    if (!sprite || !device) return;
    auto texture = device->CreateTexture(*picture);
    if (!texture) {
        engine::LogError("!!! ScrollItem_MusicSelect::LoadedBundleComplate : " + texture.error().message);
        return;
    }
    sprite->set_texture(*texture);
    pictureShown_ = true;
    Show(waittingRenderer, false);
}

void ScrollItem_MusicSelect::ClearPicture() {
    pictureShown_ = false;
    if (auto* sprite = mainRenderer ? mainRenderer->GetComponent<engine::SpriteRenderer>() : nullptr)
        sprite->set_texture(nullptr);
}

void ScrollItem_MusicSelect::UpdateLock() {
    if (!data_ || !ring_) return;
    lock_ = ring_->EvaluateLock(tableKey_, *data_);
    if (lock_.showDownload && data_->IsFree())
        engine::LogInfo("!!! UpdateLock : Not Find File = " + tableKey_);
    // A finished download comes back here through DownloadFileCompleted, so the share left by its
    // last progress step is reset to the full cover before ShowLock draws it.
    clipping_ = 1;
    ShowLock();
}

void ScrollItem_MusicSelect::ShowLock() {
    Show(LockBG, lock_.showCover);
    if (auto* fill = LockBG ? LockBG->GetComponent<engine::FillImage>() : nullptr) fill->set_fill_amount(clipping_);
    Show(DownloadIcon, lock_.showDownload);
    Show(LockTypeIcon, lock_.showLockIcon);
    // The enum value is used directly as a position in `icon`, so both must keep the same order.
    // With the five default names None gives 4; with an empty list it gives -1, which the range
    // check below keeps away from the vector.
    if (auto* sprite = LockTypeIcon ? LockTypeIcon->GetComponent<engine::SpriteRenderer>() : nullptr) {
        // The paid kinds without a sprite of their own show the plain lock (the last entry).
        const int at = lock_.lockIcon == select::LockIcon::None ? static_cast<int>(icon.size()) - 1
                                                                 : static_cast<int>(lock_.lockIcon);
        sprite->set_sprite(at >= 0 && at < static_cast<int>(icon.size()) ? icon[static_cast<std::size_t>(at)] : "");
    }
}

// Both move events of the ring lead here on each card, so the highlight leaves the old front card
// and appears on the new one in the same round.
void ScrollItem_MusicSelect::ShowSelect() {
    Show(Select, ring_ && HasSong() && ring_->CurrentListIndex() == index_);
}

void ScrollItem_MusicSelect::OnClick_Select() {
    if (!ring_ || !HasSong()) return;
    // The release of a drag that began on this card turns the ring; it is no tap.
    if (ring_->DraggedThisPress()) return;
    Activate();
}

// Enter comes straight here and so skips the drag check of OnClick_Select. Turning needs only the
// ring, while the popups also need a host and the song's data.
void ScrollItem_MusicSelect::Activate() {
    if (!ring_ || !HasSong()) return;
    const bool front = ring_->CurrentListIndex() == index_;
    switch (select::TapAction(front, lock_)) {
    case select::CardTap::TurnToCard: ring_->SetSelect(index_); return;
    case select::CardTap::OpenUnlockPopup:
        if (ring_->host && data_) ring_->host->OpenUnLockMusicPopup(*data_);
        return;
    case select::CardTap::OpenDownloadPopup:
        if (ring_->host && data_)
            ring_->host->OpenUnLockMusicDownLoadPopup(
                *data_, liveness_.Guard([this](int percent) { DownloadProgressChanged(percent); }),
                liveness_.Guard([this] { DownloadFileCompleted(); }), {});
        return;
    case select::CardTap::OpenStartPopup:
        if (ring_->host && data_) ring_->host->OnClickSelectMusic(*data_);
        return;
    }
}

// Moves only the cover's fill; lock_ and the icons stay as they are until DownloadFileCompleted
// evaluates the lock again.
void ScrollItem_MusicSelect::DownloadProgressChanged(int percent) {
    clipping_ = select::CoverClipping(static_cast<float>(percent));
    if (auto* fill = LockBG ? LockBG->GetComponent<engine::FillImage>() : nullptr) fill->set_fill_amount(clipping_);
}

void ScrollItem_MusicSelect::DownloadFileCompleted() { UpdateLock(); }

}  // namespace app
