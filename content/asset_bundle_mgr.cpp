// The caches, the shared waits and the three kinds of AllClear. A failed asynchronous load calls every
// waiting callback with no bundle, so no caller waits for ever; nothing is cached, so a later request
// tries again.
#include "content/asset_bundle_mgr.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "content/data_folder.h"
#include "content/db_mgr.h"
#include "engine/core/log.h"

namespace content {
namespace {

// Turns bundle names into paths, opens the bundles and hands them out from two caches, one for
// common bundles and one for music. The synchronous loads look in a cache, open on a miss and
// store the result unless told not to. Both asynchronous loads work out name and path at the call
// and go on in LoadAsync, where the first request for a name opens it and later ones leave their
// callback in a waiting list. Cache and waiting list use the bundle name as key, not the resource
// name. The two path settings are static, so they can be set before a manager exists.
std::optional<std::filesystem::path>& DatasFolderSetting() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
std::optional<std::filesystem::path>& ExpansionSetting() {
    static std::optional<std::filesystem::path> archive;
    return archive;
}

std::string Lower(std::string text) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void CallAll(std::vector<AssetBundleMgr::CallBackFunc_AssetBundle>& callbacks, const Bundle& bundle,
             const std::string& resourceName) {
    for (auto& callback : callbacks)
        if (callback) callback(bundle, resourceName);
}

}  // namespace

AssetBundleMgr::AssetBundleMgr(BundleOpener opener) : opener_(std::move(opener)) { SetIns(this); }

AssetBundleMgr::~AssetBundleMgr() {
    AllClear();
    ClearIns(this);
}

std::string AssetBundleMgr::GetDatasPath(bool) {
    auto& setting = DatasFolderSetting();
    if (!setting) setting = DefaultDataFolder();
    std::string path = setting->string();
    // Callers append the bundle name directly, so "datas" has to become "datas/", while a folder
    // already ending in a slash stays as it is.
    if (path.empty() || path.back() != '/') path += '/';
    return path;
}

void AssetBundleMgr::SetDatasPath(const std::filesystem::path& folder) { DatasFolderSetting() = folder; }

std::string AssetBundleMgr::GetAssetsPath() {
    auto& setting = ExpansionSetting();
    if (!setting) setting = DefaultExpansionArchive();
    return "jar:file://" + setting->string() + "!/assets/";
}

void AssetBundleMgr::SetExpansionArchive(const std::filesystem::path& archive) { ExpansionSetting() = archive; }

// Several requests can map to one bundle, and so to one cache entry: V, A and Step of "song1" all
// give "song1_a". PA and PV take the path from the resource table, or "p" when the table has no
// row for the name.
std::string AssetBundleMgr::GetMusicBundleName(MUSIC_TYPE kind, const std::string& name) const {
    switch (kind) {
    case MUSIC_TYPE::V:
    case MUSIC_TYPE::A:
    case MUSIC_TYPE::Step: return name + "_a";
    case MUSIC_TYPE::PA:
    case MUSIC_TYPE::PV: {
        const DB::ResourcePath* row = DBMgr::Ins().ResourcePathTable.Find(name);
        return row ? row->Path : "p";
    }
    case MUSIC_TYPE::Font: return "f";
    }
    return name;
}

Bundle AssetBundleMgr::LoadAssetBundle(const std::string& name, bool, bool isLoading) {
    const std::string path = GetAssetsPath() + name + "_c";
    engine::LogInfo("LoadAssetBundle : " + path);
    // A hit may be an empty bundle left by an earlier failed open; it is returned as it is,
    // without another try.
    if (const Bundle* cached = mAssetBundles.Find(name)) return *cached;
    Bundle bundle = OpenBundleAt(path, name);
    if (!isLoading) AddAssetBundle(name, bundle);  // a failure is cached too, until the next AllClear
    return bundle;
}

Bundle AssetBundleMgr::LoadMusicBundle(MUSIC_TYPE kind, const std::string& resourceName, bool isLoading) {
    const std::string bundleName = GetMusicBundleName(kind, resourceName);
    const std::string path = GetDatasPath() + bundleName;
    engine::LogInfo("LoadMusicBundle : " + path + ", " + std::to_string(static_cast<int>(kind)) + ", " + resourceName);
    if (const Bundle* cached = mMusicBundles.Find(bundleName)) return *cached;
    Bundle bundle = OpenBundleAt(path, bundleName);
    // With isLoading set the bundle is not stored, so the next call for the same name opens it
    // again.
    if (!isLoading) AddMusicBundle(bundleName, bundle);
    return bundle;
}

engine::Routine AssetBundleMgr::LoadAssetBundleAsync(std::string bundleName, std::string resourceName,
                                                     CallBackFunc_AssetBundle callback, bool) {
    // The lower-cased name serves as cache key, waiting key and part of the path, so "UI" and "ui"
    // share one load.
    std::string name = Lower(std::move(bundleName));
    std::string path = GetAssetsPath() + name + "_c";
    engine::LogInfo("!!! LoadAssetBundleAsync : " + path + ", " + name + ", " + resourceName);
    return LoadAsync(true, std::move(name), std::move(path), std::move(resourceName), std::move(callback));
}

engine::Routine AssetBundleMgr::LoadMusicBundleAsync(MUSIC_TYPE kind, std::string resourceName,
                                                     CallBackFunc_AssetBundle callback) {
    std::string name = GetMusicBundleName(kind, resourceName);
    std::string path = GetDatasPath() + name;
    engine::LogInfo("LoadMusicBundleAsync : " + path + " , " + name + ", " + std::to_string(static_cast<int>(kind)) +
                    ", " + resourceName);
    return LoadAsync(false, std::move(name), std::move(path), std::move(resourceName), std::move(callback));
}

// The strings are taken by value because the routine outlives the call that made it; references
// could dangle after the first wait.
engine::Routine AssetBundleMgr::LoadAsync(bool common, std::string bundleName, std::string path,
                                          std::string resourceName, CallBackFunc_AssetBundle callback) {
    auto& cache = common ? mAssetBundles : mMusicBundles;
    if (common) {
        if (const Bundle* cached = cache.Find(bundleName)) {
            if (callback) callback(*cached, resourceName);
            co_return;
        }
    }
    // The test for an empty cacheReady_ is repeated inside the wait, so removing the function also
    // ends the wait.
    if (cacheReady_ && !cacheReady_()) co_await engine::WaitUntil([this] { return !cacheReady_ || cacheReady_(); });
    if (!common) {
        if (const Bundle* cached = cache.Find(bundleName)) {
            if (callback) callback(*cached, resourceName);
            co_return;
        }
    }

    // Must be read before Add, which creates the entry. If A and then B ask for "ui", A sees false
    // and opens it, B sees true and its routine ends here; B's callback runs later, from A's
    // routine.
    const bool alreadyWaiting = mLoadAssetBundles.ContainsKey(bundleName);
    mLoadAssetBundles.Add(bundleName, std::move(callback));
    if (alreadyWaiting) co_return;  // the load in flight calls this callback too

    // A load stopped before it finished (its owner destroyed) forgets its waiting list, so that a later
    // request opens the bundle again instead of waiting for a load that will never end.
    struct StoppedLoad {
        AssetBundleMgr* mgr;
        engine::Liveness::Watcher life;  // the manager may be gone by the time its routines are
        // Refers to the routine's own parameter, which is destroyed after the local variables and
        // so is still valid in the destructor.
        const std::string& name;
        bool finished = false;
        ~StoppedLoad() {
            if (!finished && life.alive()) mgr->mLoadAssetBundles.Remove(name);
        }
    } stopped{this, liveness_.watch(), bundleName};
    // The guard is in place before the opener runs, so the waiting list is also removed if the
    // opener throws.
    std::shared_ptr<BundleLoad> load = opener_(path, bundleName);
    co_await engine::WaitFor(load);
    // From here the routine removes the list itself. A callback may start a new load of the same
    // name, and the guard must not remove that load's list when this routine ends.
    stopped.finished = true;
    Bundle bundle = load->Result();

    // Taken out before calling: a callback may start another load of the same name.
    std::vector<CallBackFunc_AssetBundle> waiting = std::move(mLoadAssetBundles[bundleName]);
    mLoadAssetBundles.Remove(bundleName);
    if (bundle) {
        cache.Add(bundleName, bundle);
        CallAll(waiting, *cache.Find(bundleName), resourceName);
    } else if (const Bundle* cached = cache.Find(bundleName); cached && *cached) {
        // This open failed, but another load may have cached the bundle meanwhile; that one is
        // used. A cached failure does not count.
        CallAll(waiting, *cached, resourceName);
    } else {
        engine::LogWarning(common ? "!!! Failed to load AssetBundle!" : "Failed to load MusicBundle!");
        CallAll(waiting, nullptr, resourceName);
    }
}

void AssetBundleMgr::DeleteAssetBundle(const std::string& name) {
    if (Bundle* bundle = mAssetBundles.Find(name); bundle && *bundle) (*bundle)->Unload();
    mAssetBundles.Remove(name);
}

void AssetBundleMgr::DeleteMusicBundle(const std::string& name) {
    if (Bundle* bundle = mMusicBundles.Find(name); bundle && *bundle) (*bundle)->Unload();
    mMusicBundles.Remove(name);
}

void AssetBundleMgr::AllClear() { AllClear(Bundle()); }

void AssetBundleMgr::AllClear(const Bundle& keep) {
    auto clear = [&](Utility::OrderedMap<std::string, Bundle>& cache) {
        bool found = false;
        for (auto& [name, bundle] : cache) {
            if (!bundle) continue;
            // An empty keep matches nothing, so plain AllClear unloads every bundle. The kept one
            // is only noted here and added again after the loop, and only to a cache that held it.
            if (keep && bundle == keep) found = true;
            else bundle->Unload();
        }
        cache.Clear();
        if (found) cache.Add(keep->name(), keep);
    };
    clear(mAssetBundles);
    clear(mMusicBundles);
    // Callbacks still waiting are dropped without being called.
    mLoadAssetBundles.Clear();
}

void AssetBundleMgr::AllClear(const std::vector<std::string>& names) {
    auto clear = [&](Utility::OrderedMap<std::string, Bundle>& cache) {
        for (const auto& name : cache.Keys()) {
            // These are bundle names, not song names: keeping the audio of "song1" takes "song1_a"
            // in the list.
            if (std::find(names.begin(), names.end(), name) != names.end()) continue;
            if (Bundle* bundle = cache.Find(name); bundle && *bundle) (*bundle)->Unload();
            cache.Remove(name);
        }
    };
    clear(mAssetBundles);
    clear(mMusicBundles);
}

}  // namespace content
