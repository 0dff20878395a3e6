// The batch runs as a routine of the popup, one song at a time; the bar and the label read the
// download's byte count, so an empty batch shows a full bar and nothing divides by zero.
#include "content/music_download/ui_total_music_download_popup.h"

#include "content/asset_bundle_mgr.h"
#include "content/db_mgr.h"
#include "content/music_download/ui_music_download_popup.h"
#include "content/patch/patch_progress.h"
#include "content/patch/patch_system.h"
#include "engine/render/fill_image.h"
#include "engine/scene/game_object.h"
#include "engine/text/number_format.h"
#include "engine/text/text_format.h"
#include "engine/ui/button.h"

namespace content {

// Counts the missing songs when the popup opens and, after OK, fetches that same snapshot in a
// routine. Open must therefore run before OK, since it alone fills missing_. Each batch makes a
// new download_, which stays after the batch ends, so ShowProgress can still read its byte counts.
// Cancel and the routine meet through escape_, which tells a batch the player stopped from one
// that stalled.
UITotalMusicDownloadPopup::UITotalMusicDownloadPopup() = default;
UITotalMusicDownloadPopup::~UITotalMusicDownloadPopup() = default;

void UITotalMusicDownloadPopup::Open() {
    gameObject().SetActive(true);
    escape_ = false;
    result_ = {};
    const auto folder = dataFolder.empty() ? std::filesystem::path(AssetBundleMgr::GetDatasPath()) : dataFolder;
    const auto& db = DBMgr::Ins();
    missing_ = FindMissingMusic(hooks.songs ? hooks.songs() : std::vector<std::string>{}, db.ExceptionFileList,
                                db.MyUnlockSongDownLoadList, folder);
    sizeText_ = PatchSizeText(missing_.totalSize);
    ShowLabelText(label_PatchSize, sizeText_);
    ShowLabelText(descLabel, engine::FormatText(Text("MusicDownload.Total"), std::to_string(ProgressCount())));
    ShowLabelText(okLabel, Text("Popup.OK"));
    ShowLabelText(cancelLabel, Text("Popup.Cancel"));
    ShowLabelText(progressLabel, "");
    // An earlier batch hid this button, so it has to be brought back on every opening.
    if (OkButton) OkButton->SetActive(true);
    fill_ = 0;
    if (auto* bar = Progressbar ? Progressbar->GetComponent<engine::FillImage>() : nullptr) bar->set_fill_amount(0);
}

void UITotalMusicDownloadPopup::OnClick_OK() {
    // A second batch would replace download_ while the first routine still uses it, so a click
    // during a download is dropped.
    if (!IsShown() || isMusicDownLoading()) return;
    // An unset hook counts as a set flag and lets the batch run.
    if (hooks.batchFlag && !hooks.batchFlag()) {
        gameObject().SetActive(false);
        return;
    }
    if (OkButton) OkButton->SetActive(false);
    StartRoutine(Batch());
}

void UITotalMusicDownloadPopup::OnClick_Cancel() {
    if (!IsShown()) return;
    if (hooks.clearBatchFlag) hooks.clearBatchFlag();
    // Set before the transfer is cancelled, so that Batch, if it goes on, does not take the
    // stopped result for a stall. download_ is only cancelled here, not freed, because the routine
    // may still read it.
    escape_ = true;
    if (download_) download_->Cancel();
    gameObject().SetActive(false);
}

bool UITotalMusicDownloadPopup::IsShown() const { return attached() && gameObject().activeInHierarchy(); }

engine::Routine UITotalMusicDownloadPopup::Batch() {
    // Chosen the same way as in Open, so the songs land in the folder where they were found
    // missing.
    const auto folder = dataFolder.empty() ? std::filesystem::path(AssetBundleMgr::GetDatasPath()) : dataFolder;
    download_ = std::make_unique<MusicDownload>(webAddress.empty() ? PatchSystem::WebAddress : webAddress, folder, settings);
    auto run = download_->DownloadAll(missing_.songs, [this](double percent) { ShowProgress(percent); }, result_);
    co_await std::move(run);
    ShowProgress(download_->Percent());
    // Comes before the stall exit: songs recorded before a stall still get their cards refreshed.
    if (!result_.recorded.empty() && hooks.refreshCards) hooks.refreshCards();
    if (result_.stopped && !escape_) co_return;  // stalled: only Cancel is left
    if (hooks.clearBatchFlag) hooks.clearBatchFlag();
    gameObject().SetActive(false);
}

void UITotalMusicDownloadPopup::ShowProgress(double percent) {
    // The bar wants a fraction: 37.5 percent becomes 0.375.
    fill_ = static_cast<float>(percent / 100.0);
    if (auto* bar = Progressbar ? Progressbar->GetComponent<engine::FillImage>() : nullptr) bar->set_fill_amount(fill_);
    // The bar needs only the percentage, but the label reads byte counts from download_, so
    // without one it is left alone.
    if (!download_) return;
    ShowLabelText(progressLabel, engine::FormatText(Text("MusicDownload.Progress"), engine::FormatNumber(percent, "0.0"),
                                                    PatchSizeText(download_->progress().done()),
                                                    PatchSizeText(download_->progress().total())));
}

void UITotalMusicDownloadPopup::Start() {
    if (auto* button = OkButton ? OkButton->GetComponent<engine::Button>() : nullptr)
        okClick_ = button->on_click.Connect([this] { OnClick_OK(); });
    if (auto* button = CancelButton ? CancelButton->GetComponent<engine::Button>() : nullptr)
        cancelClick_ = button->on_click.Connect([this] { OnClick_Cancel(); });
}

void UITotalMusicDownloadPopup::OnDestroy() {
    // The running transfer stops with the popup; nothing half-fetched is recorded. The routine goes
    // first, as it uses the download.
    gameObject().StopAllRoutines();
    download_.reset();
}

}  // namespace content
