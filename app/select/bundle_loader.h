// BundleLoader: reads and decodes bundle assets on a worker thread so that the frame never waits for
// a jacket or a preview. What is slow runs on the worker: opening the bundle file (its zip directory),
// inflating the entry, decoding the PNG or the audio, and converting the clip to the mixer's format.
// Results come back on the main thread, from Poll, which the owner calls once per frame; a texture
// upload stays with the caller there. Destroying the loader waits for the job that is running (one
// asset) and drops every result not yet delivered: no callback reaches a destroyed owner.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/asset_bundle.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/liveness.h"
#include "engine/core/result.h"
#include "engine/render/image.h"

namespace app {

class BundleLoader {
public:
    using Ticket = std::uint64_t;
    using BundleDone = std::function<void(engine::Result<content::Bundle>)>;
    using PictureDone = std::function<void(engine::Result<engine::Image>)>;
    using ClipDone = std::function<void(engine::Result<engine::SharedClip>)>;

    BundleLoader();
    ~BundleLoader();
    BundleLoader(const BundleLoader&) = delete;
    BundleLoader& operator=(const BundleLoader&) = delete;

    // The bundle file at `path`, opened under `bundleName` (a handle of its own: nothing else reads it
    // while the worker does).
    Ticket LoadBundle(std::string path, std::string bundleName, BundleDone done);
    // The picture `assetName` (".png") of that bundle as RGBA pixels.
    Ticket LoadPicture(std::string path, std::string bundleName, std::string assetName, PictureDone done);
    // The clip `assetName` (".ogg", ".wav", ".flac") decoded and made ready for the mixer.
    Ticket LoadClip(std::string path, std::string bundleName, std::string assetName, ClipDone done);

    // Runs `work` on the worker, then `done(result)` on the main thread from Poll. `work` must not
    // touch what the main thread uses.
    template <class T>
    Ticket Run(std::function<T()> work, std::function<void(T)> done) {
        auto slot = std::make_shared<std::optional<T>>();
        return Enqueue([work = std::move(work), slot] { slot->emplace(work()); },
                       [done = std::move(done), slot] {
                           if (done && *slot) done(std::move(**slot));
                       });
    }

    // Main thread: delivers the loads that have finished, in the order they finished. Returns how many.
    int Poll();
    // Forgets a load: its callback is never called (a job already running still runs to its end).
    void Cancel(Ticket ticket);
    // Loads queued, running or finished but not yet delivered.
    std::size_t pending() const { return deliveries_.size(); }
    bool IsIdle() const { return deliveries_.empty(); }

private:
    struct Job {
        Ticket ticket = 0;
        std::function<void()> work;
    };

    Ticket Enqueue(std::function<void()> work, std::function<void()> deliver);
    void WorkerLoop();

    // Main thread only.
    engine::Liveness liveness_;  // a callback may destroy the loader's owner, and the loader with it
    Ticket nextTicket_ = 0;
    std::map<Ticket, std::function<void()>> deliveries_;

    // Shared with the worker, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<Ticket> finished_;
    bool stopping_ = false;

    std::thread worker_;  // last: started after everything it uses, joined first
};

}  // namespace app
