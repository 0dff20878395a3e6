// The head stays in the queue while it is served and leaves when its load has called back, so size()
// counts it; Clear() cancels its load so that a finished load never finds an emptied queue.
#include "app/select/picture_queue.h"

#include "engine/core/log.h"

namespace app {

PictureQueue::PictureQueue(BundleLoader& loader, FileOf fileOf)
    : loader_(loader), fileOf_(std::move(fileOf)) {
    if (!fileOf_)
        fileOf_ = [](const std::string& songIndex) {
            return FindMusicBundleFile(content::AssetBundleMgr::MUSIC_TYPE::PV, songIndex);
        };
}

void PictureQueue::SetLoadPV(const std::string& songIndex, BundleCallback callback) {
    Append({songIndex, std::move(callback)});
}

void PictureQueue::SetLoadPVPicture(const std::string& songIndex, PictureCallback callback) {
    Append({songIndex, std::move(callback)});
}

void PictureQueue::Append(LoadPV request) {
    engine::LogInfo("!!! SetLoadPV 2 ResourceName = " + request.ResourceName);
    loadPVList.push_back(std::move(request));
}

void PictureQueue::Update() {
    if (IsLoadPV || loadPVList.empty()) return;
    IsLoadPV = true;
    Serve(loadPVList.front());
}

void PictureQueue::Serve(LoadPV& request) {
    engine::LogInfo("LoadPVAsync : " + request.ResourceName);
    const std::string song = request.ResourceName;
    const MusicBundleFile file = fileOf_(song);
    if (std::holds_alternative<BundleCallback>(request.callback)) {
        ticket_ = loader_.LoadBundle(
            file.path, file.bundleName, [this, song](engine::Result<content::Bundle> bundle) {
                BundleCallback callback = std::move(std::get<BundleCallback>(loadPVList.front().callback));
                Finished();
                if (!bundle) engine::LogWarning("LoadPVAsync : " + song + ": " + bundle.error().message);
                if (callback) callback(bundle ? *bundle : nullptr, song);
            });
    } else {
        ticket_ = loader_.LoadPicture(
            file.path, file.bundleName, song, [this, song](engine::Result<engine::Image> picture) {
                PictureCallback callback = std::move(std::get<PictureCallback>(loadPVList.front().callback));
                Finished();
                if (!picture) engine::LogWarning("LoadPVAsync : " + song + ": " + picture.error().message);
                if (callback) callback(song, std::move(picture));
            });
    }
}

// Before the callback runs: it may queue the next picture.
void PictureQueue::Finished() {
    loadPVList.pop_front();
    IsLoadPV = false;
    ticket_ = 0;
}

void PictureQueue::Clear() {
    if (IsLoadPV) loader_.Cancel(ticket_);
    loadPVList.clear();
    IsLoadPV = false;
    ticket_ = 0;
}

}  // namespace app
