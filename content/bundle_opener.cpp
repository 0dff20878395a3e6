// A worker thread per open keeps the frame loop running while a large archive's directory is read;
// nothing is shared between workers (each opens its own archive handle).
#include "content/bundle_opener.h"

#include <future>

#include "engine/codec/zip_archive.h"
#include "engine/core/log.h"

namespace content {
namespace {

// Opens bundles by path, either on the calling thread or as a load that is polled until done.
// OpenBundleAt picks plain file or archive entry by the path's prefix; ThreadLoad starts it on a
// worker as soon as it is built and passes the outcome over through a future. The reason for a
// failure goes to the log only, so callers must test for a null bundle.
constexpr std::string_view kJarPrefix = "jar:file://";

class ThreadLoad final : public BundleLoad {
public:
    // The strings are captured by value, so the worker does not depend on the caller's copies. A
    // future from std::async waits in its destructor, so dropping an unfinished load blocks until
    // the worker ends.
    ThreadLoad(std::string path, std::string name)
        : future_(std::async(std::launch::async, [path = std::move(path), name = std::move(name)] {
              return OpenBundleAt(path, name);
          })) {}
    bool IsDone() const override {
        // taken_ must be tested first: get() leaves the future without a state, and wait_for on
        // such a future is undefined.
        return taken_ || future_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    float Progress() const override { return IsDone() ? 1.0f : 0.0f; }
    Bundle Result() override {
        // Called early, this blocks until the worker is done; later calls give the stored bundle.
        if (!taken_) {
            result_ = future_.get();
            taken_ = true;
        }
        return result_;
    }

private:
    mutable std::future<Bundle> future_;
    Bundle result_;
    bool taken_ = false;
};

}  // namespace

Bundle OpenBundleAt(const std::string& path, const std::string& name) {
    if (path.starts_with(kJarPrefix)) {
        const std::size_t bang = path.find("!/");
        if (bang == std::string::npos) {
            engine::LogWarning("bundle address without an entry: " + path);
            return nullptr;
        }
        const std::string archivePath = path.substr(kJarPrefix.size(), bang - kJarPrefix.size());
        const std::string entryName = path.substr(bang + 2);
        auto archive = engine::ZipArchive::Open(archivePath);
        if (!archive) {
            engine::LogWarning(archive.error().message);
            return nullptr;
        }
        for (const auto& entry : archive->Entries()) {
            if (entry.name != entryName) continue;
            auto bytes = archive->Read(entry, AssetBundle::kMaxAssetBytes);
            if (!bytes) {
                engine::LogWarning(bytes.error().message);
                return nullptr;
            }
            auto bundle = AssetBundle::OpenBytes(*bytes, archivePath + "!/" + entryName, name);
            if (!bundle) {
                engine::LogWarning(bundle.error().message);
                return nullptr;
            }
            return *bundle;
        }
        engine::LogWarning(archivePath + ": no entry " + entryName);
        return nullptr;
    }
    auto bundle = AssetBundle::Open(path, name);
    if (!bundle) {
        engine::LogWarning(bundle.error().message);
        return nullptr;
    }
    return *bundle;
}

BundleOpener ThreadBundleOpener() {
    return [](const std::string& path, const std::string& name) -> std::shared_ptr<BundleLoad> {
        return std::make_shared<ThreadLoad>(path, name);
    };
}

}  // namespace content
