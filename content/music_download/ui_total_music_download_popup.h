// UITotalMusicDownloadPopup: the offer to fetch every missing free or unlocked song at once, and the batch
// itself. Open() counts the missing songs (FindMissingMusic over the DBMgr lists) and shows their total
// size; OK runs the batch (the OK button goes, the bar fills by bytes), unless the batch flag was cleared
// meanwhile; Cancel clears the batch flag, stops the running transfer and hides the popup. At the end of a
// batch the cards are refreshed, the batch flag cleared and the popup hidden; a batch stopped by a stall
// leaves the popup open with only its Cancel button (the rest waits for a later request).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/music_download/missing_music.h"
#include "content/music_download/music_download.h"
#include "engine/core/routine.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace content {

// What the popup needs from the game state and the song screen.
struct TotalMusicDownloadHooks {
    // The free and the unlocked songs (GameMgr.MyUnlockSongList and the free ones).
    std::function<std::vector<std::string>()> songs;
    // GameMgr.TotalUnlockSongDownload, and clearing it.
    std::function<bool()> batchFlag;
    std::function<void()> clearBatchFlag;
    // Every card's lock display (the ring's UpdateLock).
    std::function<void()> refreshCards;
    // The string table; unset: the keys are shown.
    std::function<std::string(const std::string&)> getString;
};

class UITotalMusicDownloadPopup : public engine::Component {
public:
    UITotalMusicDownloadPopup();
    ~UITotalMusicDownloadPopup() override;

    void Open();
    void OnClick_OK();
    void OnClick_Cancel();
    bool IsShown() const;

    // Songs counted missing when the popup opened, and their bytes.
    int ProgressCount() const { return static_cast<int>(missing_.songs.size()); }
    const MissingMusic& Missing() const { return missing_; }
    const std::string& SizeText() const { return sizeText_; }
    bool isMusicDownLoading() const { return download_ && download_->isMusicDownLoading(); }
    bool Escape() const { return escape_; }
    // 0…1.
    float Fill() const { return fill_; }
    const MusicBatchResult& LastResult() const { return result_; }

    TotalMusicDownloadHooks hooks;
    // HTTP settings, attempts, stall time.
    static inline MusicDownloadSettings settings;
    // Empty: PatchSystem::WebAddress and AssetBundleMgr::GetDatasPath().
    std::string webAddress;
    std::filesystem::path dataFolder;

    engine::GameObject* label_PatchSize = nullptr;
    engine::GameObject* descLabel = nullptr;  // "MusicDownload.Total"
    engine::GameObject* OkButton = nullptr;
    engine::GameObject* CancelButton = nullptr;
    engine::GameObject* okLabel = nullptr;      // "Popup.OK"
    engine::GameObject* cancelLabel = nullptr;  // "Popup.Cancel"
    engine::GameObject* Progressbar = nullptr;  // a FillImage
    engine::GameObject* progressLabel = nullptr;  // "MusicDownload.Progress": {0} percent, {1} done, {2} total

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<UITotalMusicDownloadPopup>& f) {
        f.Add("label_PatchSize", &UITotalMusicDownloadPopup::label_PatchSize);
        f.Add("descLabel", &UITotalMusicDownloadPopup::descLabel);
        f.Add("OkButton", &UITotalMusicDownloadPopup::OkButton);
        f.Add("CancelButton", &UITotalMusicDownloadPopup::CancelButton);
        f.Add("okLabel", &UITotalMusicDownloadPopup::okLabel);
        f.Add("cancelLabel", &UITotalMusicDownloadPopup::cancelLabel);
        f.Add("Progressbar", &UITotalMusicDownloadPopup::Progressbar);
        f.Add("progressLabel", &UITotalMusicDownloadPopup::progressLabel);
        f.Method("OnClick_OK", &UITotalMusicDownloadPopup::OnClick_OK);
        f.Method("OnClick_Cancel", &UITotalMusicDownloadPopup::OnClick_Cancel);
    }

private:
    engine::Routine Batch();
    void ShowProgress(double percent);
    std::string Text(const std::string& key) const { return hooks.getString ? hooks.getString(key) : key; }

    MissingMusic missing_;
    std::unique_ptr<MusicDownload> download_;
    MusicBatchResult result_;
    std::string sizeText_;
    bool escape_ = false;
    float fill_ = 0;
    engine::ScopedConnection okClick_, cancelClick_;
};

}  // namespace content
