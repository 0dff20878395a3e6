// The two passes, one transfer at a time, stepped once per frame on the main thread. Every transfer is
// polled here (bytes so far, done or not), so the display and the stall check read plain values.
#include "content/patch/patch_system.h"

#include <set>
#include <system_error>

#include "content/asset_bundle_mgr.h"
#include "content/db_mgr.h"
#include "content/patch/file_fetch.h"
#include "content/patch/patch_popup.h"
#include "engine/codec/zip_extract.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/net/url_policy.h"
#include "engine/render/fill_image.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/text/number_format.h"
#include "engine/text/text_format.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// Brings the local data folder in line with the server's lists as one coroutine: PatchStart checks
// the address, opens the client and awaits FirstPatch, then FilePatch. Each pass compares a server
// list with local records, sums the sizes, asks through Confirm and fetches entry by entry; an
// `accept` callback records each entry on disk once it is in place, so an interrupted run need not
// fetch it again. Errors meet in Fail: a pass simply returns, and PatchStart looks at failed_
// before it goes on. progress_ is shared with the transfers and feeds the label and the bar.
constexpr const char* kPatchVersion = "patchversion";
constexpr const char* kPatchFile = "patchfile.txt";
// Used in two places: in the data folder it lists fetched patch files with their revisions, in the
// working folder the names of archives already unpacked.
constexpr const char* kDownloaded = "downloadedfile.txt";
constexpr const char* kWork = "zipfile";

// Names the patcher keeps for itself: a server list naming one of them would overwrite the local
// lists or the working folder, or collide with a transfer's or a list's temporary file.
bool IsReservedName(const std::string& name) {
    // The length test comes first: for a name shorter than the tail the subtraction would wrap
    // around.
    const auto ends = [&](std::string_view tail) {
        return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    // rfind with position 0 is a prefix test: "zipfile/a.bin" is reserved, "zipfile2" is not.
    return name == kPatchVersion || name == kPatchFile || name == kDownloaded || name == kWork ||
           name.rfind(std::string(kWork) + "/", 0) == 0 || ends(".part") || ends(".tmp");
}

// The error_code overload makes a missing or unreadable path count as "no file" instead of
// throwing.
bool IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares HttpClient
// and FileFetch, and unique_ptr needs the complete types to delete them.
PatchSystem::PatchSystem() = default;
PatchSystem::~PatchSystem() = default;

void PatchSystem::Awake() { SetIns(this); }

void PatchSystem::OnDestroy() {
    // Transfers stop here; a download keeps its part file and goes on from it at the next start.
    fetch_.reset();
    // After fetch_, which works on this client; the reverse order would leave it with a dangling
    // reference.
    client_.reset();
    ClearIns(this);
}

fs::path PatchSystem::DataFolder() const {
    return dataFolder_ ? *dataFolder_ : fs::path(AssetBundleMgr::GetDatasPath());
}

engine::Status PatchSystem::ForgetPatch() const { return ForgetPatch(DataFolder()); }

engine::Status PatchSystem::ForgetPatch(const fs::path& dataFolder) {
    // The marker makes the next start run the initial patch; the records of file patches describe
    // files the archives will replace, so they go too.
    for (const char* name : {kPatchVersion, kDownloaded}) {
        // A file that is already absent sets no error, so forgetting twice succeeds. The marker
        // goes first: if the second removal fails, the initial patch still runs at the next start.
        std::error_code ec;
        fs::remove(dataFolder / name, ec);
        if (ec) return engine::Error{(dataFolder / name).string() + ": cannot be removed: " + ec.message()};
    }
    return {};
}

engine::RoutineHandle PatchSystem::Run() { return StartRoutine(PatchStart()); }

// Fail leaves mState at the step that was reached, so End alone would keep a waiting caller
// waiting after an error.
bool PatchSystem::Finished() const { return failed_ || mState == PATCHSTATE::End; }

engine::Routine PatchSystem::PatchStart() {
    // isDownLoadingConfirm is not reset here: a consent given earlier holds for a repeated run of
    // this patcher.
    failed_ = quit_ = false;
    lastError_.clear();
    fetched_.clear();
    progress_.Reset(0);
    mState = PATCHSTATE::None;
    if (patchUIBG) patchUIBG->SetActive(true);
    // Not ShowProgress: with a total of 0 Percent() reports 100, and the bar would start full.
    ShowPercent(0);

    if (WebAddress.empty()) {
        Fail("no content address is set");
        co_return;
    }
    // The empty case is handled above because back() on an empty string is undefined. The trailing
    // '/' matters since the passes append "Android/..." directly.
    const auto check = engine::CheckUrl(WebAddress, settings.http.allowLoopbackHttp);
    if (check.refusal || WebAddress.back() != '/') {
        Fail("the content address " + check.logText + " is refused: " +
             (check.refusal ? *check.refusal : std::string("it must end in '/'")));
        co_return;
    }
    client_ = std::make_unique<engine::HttpClient>(FileFetch::ClientSettings(settings.http, settings.fetch));
    fetch_ = std::make_unique<FileFetch>(*client_, settings.fetch);

    const fs::path folder = DataFolder();
    auto first = FirstPatch(folder);
    co_await std::move(first);
    if (failed_) co_return;
    auto files = FilePatch(folder);
    co_await std::move(files);
    if (failed_) co_return;
    fetch_.reset();
    client_.reset();
    ShowProgress();  // the last pass with downloads stays on the label, whole
    mState = PATCHSTATE::End;
    if (patchUIBG) patchUIBG->SetActive(false);
}

// Does nothing when both the marker and a local file list exist. Otherwise it unpacks the archives
// not yet recorded in the working folder, removes that folder and writes the marker last, so a run
// that stops earlier is taken up again at the next start.
engine::Routine PatchSystem::FirstPatch(fs::path folder) {
    mState = PATCHSTATE::First_Start;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        Fail(folder.string() + ": cannot be created: " + ec.message());
        co_return;
    }
    if (IsFile(folder / kPatchVersion) && IsFile(folder / kPatchFile)) {
        mState = PATCHSTATE::First_End;
        co_return;
    }
    const fs::path work = folder / kWork;
    const fs::path unpackedPath = work / kDownloaded;
    std::set<std::string> unpacked = ReadNameList(unpackedPath);

    webPath = WebAddress + "Android/ZipFile/";
    std::optional<std::string> body;
    auto request = RequestList(webPath + "zipfile.txt", body);
    co_await std::move(request);
    // No body means that RequestList ended in Fail, so PatchStart stops on failed_.
    if (!body) co_return;
    const PatchList list = ParsePatchList(*body, PatchListKind::Archives, "zipfile.txt");

    std::vector<DownloadData> downloads;
    std::int64_t total = 0;
    for (const auto& [name, data] : list.entries) {
        // Unpacked before an interruption: neither fetched again nor counted in the total the
        // player is shown.
        if (unpacked.count(name)) continue;
        downloads.push_back({name, data});
        total += data.FileSize;
    }
    if (!downloads.empty()) {
        progress_.Reset(total);
        ShowProgress();
        auto confirm = Confirm(total);
        co_await std::move(confirm);
        // The popup's cancel handler has already called Fail, so returning is enough.
        if (quit_) co_return;
        for (const auto& entry : downloads) {
            const fs::path archive = work / entry.FileName;
            // Recorded only once every entry is in place; the archive goes either way (a bad one is
            // fetched again).
            auto accept = [&, archive, name = entry.FileName]() -> engine::Status {
                // The local variables captured by reference live in this coroutine's frame, which
                // stays alive while FetchEntry is awaited below.
                engine::ZipExtractOptions options;
                options.maxTotalBytes = settings.maxArchiveBytes;
                auto written = engine::ExtractZip(archive, folder, options);
                std::error_code removeError;
                fs::remove(archive, removeError);
                if (!written.ok()) return engine::Error{name + ": cannot be unpacked: " + written.error().message};
                unpacked.insert(name);
                // Written after each archive, so an interruption costs at most the archive in
                // progress. A failed write is returned as an error and the archive is not
                // accepted.
                return WriteTextAtomically(unpackedPath, FormatNameList(unpacked));
            };
            bool ok = false;
            auto fetch = FetchEntry(webPath + entry.FileName, archive, entry.data, accept, ok);
            co_await std::move(fetch);
            if (!ok) co_return;
            fetched_.push_back(entry.FileName);
        }
        // The archives carry the whole content and its own list: what earlier file patches recorded
        // describes files they have just replaced.
        fs::remove(folder / kDownloaded, ec);
    }
    fs::remove_all(work, ec);
    // Only the marker's presence is tested, so its content is empty.
    if (auto marker = WriteTextAtomically(folder / kPatchVersion, ""); !marker.ok()) {
        Fail(marker.error().message);
        co_return;
    }
    mState = PATCHSTATE::First_End;
}

// Compares three lists by revision text: the local base, the record of files fetched since, and
// the server's. Files are fetched first, dropped ones deleted next, and the server's list becomes
// the new base last, so stopping midway leaves the old base to compare against.
engine::Routine PatchSystem::FilePatch(fs::path folder) {
    mState = PATCHSTATE::FilePatch_Start;
    // Without a base list there is nothing to compare with; the pass ends without an error.
    if (!IsFile(folder / kPatchVersion) || !IsFile(folder / kPatchFile)) {
        mState = PATCHSTATE::FilePatch_End;
        co_return;
    }
    const PatchList base = ReadPatchList(folder / kPatchFile, PatchListKind::Files);
    PatchList downloaded = ReadPatchList(folder / kDownloaded, PatchListKind::Files);

    webPath = WebAddress + "Android/Patch/";
    std::optional<std::string> body;
    auto request = RequestList(webPath + "patchfile.txt", body);
    co_await std::move(request);
    if (!body) co_return;
    PatchList server = ParsePatchList(*body, PatchListKind::Files, "patchfile.txt");

    std::vector<DownloadData> downloads;
    std::int64_t total = 0;
    bool changed = false;
    for (const auto& [name, data] : server.entries) {
        if (IsReservedName(name)) {
            // Counted as malformed so that the check after the downloads also keeps the local
            // files and the old list.
            ++server.malformed;
            engine::LogWarning("patchfile.txt: skipped " + name + " (a name the patcher keeps for itself)");
            continue;
        }
        const PatchData* before = base.entries.Find(name);
        // Set before the check for fetched files. With base "3", server "4" and a record of "4"
        // nothing is downloaded, yet the pass must go on to store the new list.
        if (!before || before->index != data.index) changed = true;
        if (const PatchData* done = downloaded.entries.Find(name)) {
            if (done->index == data.index) continue;  // fetched by an earlier, interrupted pass
            // `lines` starts as a copy of these entries, so an outdated revision must not stay
            // among them.
            downloaded.entries.Remove(name);
        }
        if (before && before->index == data.index) continue;
        downloads.push_back({name, data});
        total += data.FileSize;
    }
    std::vector<std::string> dropped;
    // Names the patcher keeps for itself are left out, or a base list containing one would get the
    // patcher's own files deleted.
    for (const auto& [name, data] : base.entries)
        if (!server.entries.ContainsKey(name) && !IsReservedName(name)) dropped.push_back(name);
    if (!changed && dropped.empty()) {
        mState = PATCHSTATE::FilePatch_End;
        co_return;
    }

    if (!downloads.empty()) {
        progress_.Reset(total);
        ShowProgress();
        auto confirm = Confirm(total);
        co_await std::move(confirm);
        if (quit_) co_return;
    }
    FileList lines = downloaded.entries;
    for (const auto& entry : downloads) {
        auto accept = [&, name = entry.FileName, data = entry.data]() -> engine::Status {
            // Starts from the earlier records and grows by one entry per accepted file; the whole
            // list is rewritten each time.
            lines.Set(name, data);
            return WriteTextAtomically(folder / kDownloaded, FormatFileList(lines));
        };
        bool ok = false;
        auto fetch = FetchEntry(webPath + entry.FileName, folder / entry.FileName, entry.data, accept, ok);
        co_await std::move(fetch);
        if (!ok) co_return;
        fetched_.push_back(entry.FileName);
    }

    if (server.malformed > 0) {
        // A damaged list may have lost names that are still wanted: nothing is deleted and the old
        // list stays the base, so the next start compares again (what was fetched is recorded).
        engine::LogWarning("patchfile.txt: " + std::to_string(server.malformed) +
                           " faulty lines; no file is deleted and the local list is kept");
        mState = PATCHSTATE::FilePatch_End;
        co_return;
    }
    for (const auto& name : dropped) {
        std::error_code ec;
        if (fs::remove(folder / name, ec)) engine::LogInfo("patch: deleted " + name + " (no longer listed)");
        if (ec) engine::LogWarning("patch: " + (folder / name).string() + ": cannot be deleted: " + ec.message());
    }
    // The server's text is stored as received, not rebuilt from the parsed entries.
    if (auto stored = WriteTextAtomically(folder / kPatchFile, *body); !stored.ok()) {
        Fail(stored.error().message);
        co_return;
    }
    mState = PATCHSTATE::FilePatch_End;
}

// Returns once the download may start or quit_ is set; callers must check quit_ before fetching.
// The hook is called before the player answers.
engine::Routine PatchSystem::Confirm(std::int64_t size) {
    if (settings.setAfterPatchConnect) settings.setAfterPatchConnect();
    // Once per patcher: a file patch after a confirmed initial patch goes ahead without asking again.
    if (isDownLoadingConfirm || settings.autoConfirm) {
        isDownLoadingConfirm = true;
        co_return;
    }
    PatchPopup* popup = Popup();
    if (!popup) {
        engine::LogWarning("patch: no size popup to ask with; the download goes ahead");
        isDownLoadingConfirm = true;
        co_return;
    }
    popup->getString = [this](const std::string& key) { return Text(key); };
    // quit_ ends the wait below, and Fail marks the patch as failed before the game is told to
    // quit.
    popup->onQuit = [this] {
        quit_ = true;
        Fail("the player cancelled the download");
        if (settings.quitGame) settings.quitGame();
    };
    popup->Set(static_cast<long>(size), [this] { isDownLoadingConfirm = true; });
    auto wait = engine::WaitUntil([this] { return isDownLoadingConfirm || quit_; });
    co_await wait;
}

// The first message stays in lastError_; later ones are only logged, so a follow-up error does not
// hide the cause.
void PatchSystem::Fail(const std::string& message) {
    if (!failed_) lastError_ = message;
    failed_ = true;
    engine::LogError("patch: " + message);
}

void PatchSystem::ShowProgress() { ShowPercent(progress_.Percent()); }

void PatchSystem::ShowPercent(double percent) {
    // The pattern receives percent, done and total in this order. With 512000 of 2048000 bytes
    // these are 25.0, "500.00 KB" and "1.95 MB". The text is kept even when no label is set.
    progressText_ = engine::FormatText(Text("Patch.Downloading"), engine::FormatNumber(percent, "0.0"),
                                       PatchSizeText(progress_.done()), PatchSizeText(progress_.total()));
    if (auto* label = DownloadingDesc ? DownloadingDesc->GetComponent<engine::Label>() : nullptr)
        label->set_text(progressText_);
    if (!bar) return;
    const float fill = static_cast<float>(percent / 100.0);
    if (auto* image = bar->GetComponent<engine::FillImage>()) {
        image->set_fill_amount(fill);
    } else {
        // Without a fill image the bar is stretched instead: 25 percent gives an x scale of 0.25,
        // with y and z unchanged.
        auto scale = bar->transform().localScale();
        scale.x = fill;
        bar->transform().set_localScale(scale);
    }
}

std::string PatchSystem::Text(const std::string& key) const {
    return settings.getString ? settings.getString(key) : DBMgr::Ins().GetString(key);
}

// Null when the object is unset or lacks the component; Confirm then goes ahead without asking.
PatchPopup* PatchSystem::Popup() const { return patchPopup ? patchPopup->GetComponent<PatchPopup>() : nullptr; }

}  // namespace content
