// AssetBundleMgr: opens bundles by name, keeps each opened bundle (or a failed synchronous open) in a
// cache until an AllClear, and lets asynchronous loads of one name share a single open. Common bundles
// are entries "assets/<name>_c" of the expansion archive; music bundles are files in the data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/asset_bundle.h"
#include "content/bundle_opener.h"
#include "content/multi_map.h"
#include "content/ordered_map.h"
#include "engine/core/liveness.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"

namespace content {

// The one instance of the run (Ins()) is set by the constructor and cleared by the destructor.
class AssetBundleMgr : public engine::SingleInstance<AssetBundleMgr> {
public:
    enum class MUSIC_TYPE : std::int32_t { V = 0, A = 1, PA = 2, PV = 3, Step = 4, Font = 5 };
    using CallBackFunc_AssetBundle = std::function<void(Bundle bundle, const std::string& name)>;

    explicit AssetBundleMgr(BundleOpener opener = ThreadBundleOpener());
    ~AssetBundleMgr();
    AssetBundleMgr(const AssetBundleMgr&) = delete;
    AssetBundleMgr& operator=(const AssetBundleMgr&) = delete;

    // The data folder, ending in "/"; the flag has no effect. Set by the app root from its settings;
    // by default the device's data folder.
    static std::string GetDatasPath(bool = false);
    static void SetDatasPath(const std::filesystem::path& folder);
    // "jar:file://<expansion archive>!/assets/"; the archive path is a setting, by default the file
    // "expansion.zip" beside the running program.
    static std::string GetAssetsPath();
    static void SetExpansionArchive(const std::filesystem::path& archive);

    Bundle LoadAssetBundle(const std::string& name, bool isCommon = true, bool isLoading = false);
    engine::Routine LoadAssetBundleAsync(std::string bundleName, std::string resourceName,
                                         CallBackFunc_AssetBundle callback, bool isCommon = true);
    Bundle LoadMusicBundle(MUSIC_TYPE kind, const std::string& resourceName, bool isLoading = false);
    engine::Routine LoadMusicBundleAsync(MUSIC_TYPE kind, std::string resourceName, CallBackFunc_AssetBundle callback);

    bool HasAssetBundle(const std::string& name) const { return mAssetBundles.ContainsKey(name); }
    bool HasMusicBundle(const std::string& name) const { return mMusicBundles.ContainsKey(name); }
    void AddMusicBundle(const std::string& name, Bundle bundle) { mMusicBundles.Add(name, std::move(bundle)); }
    void DeleteAssetBundle(const std::string& name);
    void DeleteMusicBundle(const std::string& name);

    // Names a song's bundle of a kind; a kind outside the table gives `name` unchanged.
    std::string GetMusicBundleName(MUSIC_TYPE kind, const std::string& name) const;

    void AllClear();
    // As AllClear, but `keep` stays open and cached under its own name in each cache it was in.
    void AllClear(const Bundle& keep);
    // Unloads every bundle whose name is not in `names`; waiting loads are left alone.
    void AllClear(const std::vector<std::string>& names);

    // The engine's bundle cache is always ready here; tests make it wait.
    void set_cacheReady(std::function<bool()> ready) { cacheReady_ = std::move(ready); }
    // Callers waiting on a load in flight, by bundle name.
    bool IsWaiting(const std::string& name) const { return mLoadAssetBundles.ContainsKey(name); }

private:
    engine::Routine LoadAsync(bool common, std::string bundleName, std::string path, std::string resourceName,
                              CallBackFunc_AssetBundle callback);
    void AddAssetBundle(const std::string& name, Bundle bundle) { mAssetBundles.Add(name, std::move(bundle)); }

    Utility::OrderedMap<std::string, Bundle> mAssetBundles;
    Utility::OrderedMap<std::string, Bundle> mMusicBundles;
    Utility::MultiMap<std::string, CallBackFunc_AssetBundle> mLoadAssetBundles;
    BundleOpener opener_;
    std::function<bool()> cacheReady_;
    engine::Liveness liveness_;
};

}  // namespace content
