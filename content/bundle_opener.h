// Asynchronous bundle opens: an operation the loading routine awaits, then takes the bundle from. The
// default opener reads on a worker thread; tests put in one they complete by hand.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/asset_bundle.h"
#include "engine/core/async_operation.h"

namespace content {

class BundleLoad : public engine::AsyncOperation {
public:
    // The opened bundle, or none; read once IsDone().
    virtual Bundle Result() = 0;
};

// (path, bundle name) → a running load.
using BundleOpener = std::function<std::shared_ptr<BundleLoad>(const std::string& path, const std::string& name)>;

// Opens a bundle file synchronously, or an "assets/..." entry of the expansion archive when the path
// is a "jar:file://<archive>!/<entry>" address. Failures are logged and give none.
Bundle OpenBundleAt(const std::string& path, const std::string& name);

// The default: OpenBundleAt on a worker thread.
BundleOpener ThreadBundleOpener();

}  // namespace content
