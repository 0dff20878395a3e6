// PictureQueue: the song screen's jacket requests, served strictly one after another so that scrolling
// never opens many bundles at once. SetLoadPV appends; each frame, when none is being served, the
// head is loaded from its song's PV bundle (off the main thread, through the BundleLoader), its
// callback runs, and it leaves the queue. Clear() (a play starting) drops everything, the request
// being served included, whose callback then never runs.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <variant>

#include "app/select/bundle_loader.h"
#include "app/select/music_bundle_file.h"
#include "content/asset_bundle_mgr.h"
#include "engine/render/image.h"

namespace app {

class PictureQueue {
public:
    // (the song's PV bundle or null, the sprite name = the song index): the card reads the picture.
    using BundleCallback = content::AssetBundleMgr::CallBackFunc_AssetBundle;
    // (the song index, its picture decoded off the frame, or why there is none): the card only makes
    // the texture.
    using PictureCallback =
        std::function<void(const std::string& songIndex, engine::Result<engine::Image> picture)>;
    // Where a song's PV bundle lives; by default as the bundle manager names it.
    using FileOf = std::function<MusicBundleFile(const std::string& songIndex)>;

    // `loader` must outlive the queue.
    explicit PictureQueue(BundleLoader& loader, FileOf fileOf = {});
    ~PictureQueue() { Clear(); }
    PictureQueue(const PictureQueue&) = delete;
    PictureQueue& operator=(const PictureQueue&) = delete;

    void SetLoadPV(const std::string& songIndex, BundleCallback callback);
    void SetLoadPVPicture(const std::string& songIndex, PictureCallback callback);

    // Once per frame, after the loader's Poll.
    void Update();
    void Clear();

    // A request is being served or waiting (the scene manager holds the loading screen meanwhile).
    bool IsBusy() const { return IsLoadPV || !loadPVList.empty(); }
    bool IsServing() const { return IsLoadPV; }
    // Requests being served or waiting.
    std::size_t size() const { return loadPVList.size(); }

private:
    struct LoadPV {
        std::string ResourceName;
        std::variant<BundleCallback, PictureCallback> callback;
    };

    void Append(LoadPV request);
    void Serve(LoadPV& request);
    void Finished();

    BundleLoader& loader_;
    FileOf fileOf_;
    std::deque<LoadPV> loadPVList;  // the head is the one being served while IsLoadPV
    bool IsLoadPV = false;
    BundleLoader::Ticket ticket_ = 0;
};

}  // namespace app
