// PatchSystem: brings the data folder up to date with the content server before the game reads its
// tables. Two passes: the initial patch (archives of "zipfile.txt" unpacked into the data folder, then
// the marker "patchversion") and the file patch (files of "patchfile.txt" whose revision changed, files
// the list dropped deleted, the list stored). See content/patch/README.md for what is checked where.
//
//   content::PatchSystem::WebAddress = cdn + "1/";          // ends in "/", https only
//   content::PatchSystem::settings = {...};                // hooks and HTTP settings
//   auto* patcher = PatchSystem::Ins();                    // the "PatchUI" template's root
//   auto patch = patcher->PatchStart(); co_await patch;
//   if (patcher->Failed()) ...                             // the player quit, or no way to go on
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/patch/patch_list.h"
#include "content/patch/patch_progress.h"
#include "content/patch/patch_settings.h"
#include "engine/core/routine.h"
#include "engine/core/single_instance.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace engine {
class HttpClient;
class HttpTransfer;
}  // namespace engine

namespace content {

class FileFetch;
class PatchPopup;

class PatchSystem final : public engine::Component, public engine::SingleInstance<PatchSystem> {
public:
    enum class PATCHSTATE { None = 0, First_Start = 1, First_End = 2, FilePatch_Start = 3, FilePatch_End = 4, End = 5 };

    struct DownloadData {
        std::string FileName;
        PatchData data;  // index "0" for archives
    };

    PatchSystem();
    ~PatchSystem() override;

    // The content root ("https://host/content/1/"). Empty until the version check sets it: a patch
    // without an address is an error.
    static inline std::string WebAddress;
    static inline PatchSettings settings;

    // The whole patch; ends with State() == End, or with Failed(). Await it from a routine of this
    // object's, or start it with Run() and wait for Finished(): a routine owned by the patcher ends
    // with it.
    engine::Routine PatchStart();
    engine::RoutineHandle Run();
    bool Finished() const;
    PATCHSTATE State() const { return mState; }
    bool Failed() const { return failed_; }
    const std::string& LastError() const { return lastError_; }
    static void Destory() { SetIns(nullptr); }

    // The next PatchStart runs the initial patch again (for tables found missing or damaged after a patch).
    engine::Status ForgetPatch() const;
    static engine::Status ForgetPatch(const std::filesystem::path& dataFolder);

    // The data folder; default AssetBundleMgr::GetDatasPath().
    void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
    std::filesystem::path DataFolder() const;

    // What this patcher downloaded and accepted, in order (list names).
    const std::vector<std::string>& Fetched() const { return fetched_; }
    double Percent() const { return progress_.Percent(); }
    const std::string& ProgressText() const { return progressText_; }

    // Set by the template.
    engine::GameObject* patchPopup = nullptr;
    engine::GameObject* patchUIBG = nullptr;
    engine::GameObject* DownloadingDesc = nullptr;
    engine::GameObject* bar = nullptr;

    void Awake() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<PatchSystem>& f) {
        f.Add("patchPopup", &PatchSystem::patchPopup);
        f.Add("patchUIBG", &PatchSystem::patchUIBG);
        f.Add("DownloadingDesc", &PatchSystem::DownloadingDesc);
        f.Add("bar", &PatchSystem::bar);
    }

private:
    engine::Routine FirstPatch(std::filesystem::path folder);
    engine::Routine FilePatch(std::filesystem::path folder);
    // The list at `url` into `body`; retried, then the error popup. Nothing in `body` means stop.
    engine::Routine RequestList(std::string url, std::optional<std::string>& body);
    // One entry into `path`, checked (HTTP success, MD5, size) and then `accept`ed; retried, then the
    // error popup. `ok` false means stop.
    engine::Routine FetchEntry(std::string url, std::filesystem::path path, PatchData data,
                               std::function<engine::Status()> accept, bool& ok);
    // The error popup; `retry` says what the player chose.
    engine::Routine AskRetry(std::string message, bool& retry);
    engine::Routine Confirm(std::int64_t size);
    void Fail(const std::string& message);
    void ShowProgress();
    void ShowPercent(double percent);
    std::string Text(const std::string& key) const;
    PatchPopup* Popup() const;

    PATCHSTATE mState = PATCHSTATE::None;
    std::optional<std::filesystem::path> dataFolder_;
    std::unique_ptr<engine::HttpClient> client_;
    std::unique_ptr<FileFetch> fetch_;  // on client_
    std::string webPath;
    PatchProgress progress_;
    std::string progressText_;
    bool isDownLoadingConfirm = false;
    bool quit_ = false;
    bool failed_ = false;
    std::string lastError_;
    std::vector<std::string> fetched_;
};

}  // namespace content
