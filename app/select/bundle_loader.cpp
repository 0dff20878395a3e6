// One worker thread, jobs in order. Callbacks and everything they capture stay on the main thread
// (in deliveries_); the worker only holds the work and writes its result into a slot that the main
// thread reads after taking the finished ticket under the same mutex.
#include "app/select/bundle_loader.h"

#include <SDL_image.h>

#include <exception>

#include "content/bundle_assets.h"
#include "engine/audio/resampler.h"

namespace app {
namespace {

engine::Result<content::Bundle> OpenOwnBundle(const std::string& path, const std::string& bundleName) {
    if (path.empty())
        return engine::Error{"bundle \"" + bundleName + "\": no file of the data folder may hold it"};
    return content::AssetBundle::Open(path, bundleName);
}

}  // namespace

BundleLoader::BundleLoader() {
    // The picture decoder's lazy set-up is not thread-safe; settle it here, on the main thread.
    IMG_Init(IMG_INIT_PNG);
    worker_ = std::thread([this] { WorkerLoop(); });
}

BundleLoader::~BundleLoader() {
    liveness_.End();
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    worker_.join();
}

BundleLoader::Ticket BundleLoader::Enqueue(std::function<void()> work, std::function<void()> deliver) {
    const Ticket ticket = ++nextTicket_;
    deliveries_.emplace(ticket, std::move(deliver));
    {
        std::lock_guard lock(mutex_);
        queue_.push_back({ticket, std::move(work)});
    }
    wake_.notify_one();
    return ticket;
}

void BundleLoader::WorkerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            job.work();
        } catch (...) {
            // Only a failed allocation gets here; the load is dropped rather than the program.
        }
        job.work = nullptr;  // what the work captured dies here, before the main thread hears of it
        std::lock_guard lock(mutex_);
        finished_.push_back(job.ticket);
    }
}

int BundleLoader::Poll() {
    std::vector<Ticket> finished;
    {
        std::lock_guard lock(mutex_);
        finished.swap(finished_);
    }
    int delivered = 0;
    const engine::Liveness::Watcher life = liveness_.watch();
    for (Ticket ticket : finished) {
        if (!life.alive()) break;
        auto it = deliveries_.find(ticket);
        if (it == deliveries_.end()) continue;  // cancelled
        // Taken out before the call: a callback may queue more loads or cancel others.
        std::function<void()> deliver = std::move(it->second);
        deliveries_.erase(it);
        deliver();
        ++delivered;
    }
    return delivered;
}

void BundleLoader::Cancel(Ticket ticket) {
    deliveries_.erase(ticket);
    std::lock_guard lock(mutex_);
    std::erase_if(queue_, [ticket](const Job& job) { return job.ticket == ticket; });
}

BundleLoader::Ticket BundleLoader::LoadBundle(std::string path, std::string bundleName, BundleDone done) {
    return Run<engine::Result<content::Bundle>>(
        [path = std::move(path), bundleName = std::move(bundleName)] {
            return OpenOwnBundle(path, bundleName);
        },
        std::move(done));
}

BundleLoader::Ticket BundleLoader::LoadPicture(std::string path, std::string bundleName,
                                               std::string assetName, PictureDone done) {
    return Run<engine::Result<engine::Image>>(
        [path = std::move(path), bundleName = std::move(bundleName),
         assetName = std::move(assetName)]() -> engine::Result<engine::Image> {
            try {
                auto bundle = OpenOwnBundle(path, bundleName);
                if (!bundle) return bundle.error();
                return content::LoadImage(**bundle, assetName);
            } catch (const std::exception& e) {
                return engine::Error{path + "/" + assetName + ": " + e.what()};
            }
        },
        std::move(done));
}

BundleLoader::Ticket BundleLoader::LoadClip(std::string path, std::string bundleName, std::string assetName,
                                            ClipDone done) {
    return Run<engine::Result<engine::SharedClip>>(
        [path = std::move(path), bundleName = std::move(bundleName),
         assetName = std::move(assetName)]() -> engine::Result<engine::SharedClip> {
            try {
                auto bundle = OpenOwnBundle(path, bundleName);
                if (!bundle) return bundle.error();
                auto clip = content::LoadAudioClip(**bundle, assetName);
                if (!clip) return clip.error();
                // The mixer's rendition is made on first play otherwise, on the main thread.
                (void)(*clip)->Rendition(engine::Resampling::Linear);
                return engine::SharedClip(*clip);
            } catch (const std::exception& e) {
                return engine::Error{path + "/" + assetName + ": " + e.what()};
            }
        },
        std::move(done));
}

}  // namespace app
