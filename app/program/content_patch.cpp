// Running the patcher and reading the tables it brought.
#include "app/program/content_patch.h"

#include <optional>

#include "app/popup/ui_choice_popup.h"
#include "app/program/game_stage_services.h"
#include "content/db_mgr.h"
#include "content/patch/patch_system.h"
#include "engine/codec/json_record.h"
#include "engine/core/log.h"
#include "engine/io/device.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template.h"
#include "engine/scene/world.h"
#include "online/account/client_version.h"
#include "online/account/content_address.h"
#include "online/game/game_mgr.h"
#include "online/protocol/answer_records.h"
#include "online/web/common_error.h"
#include "online/web/web_manager.h"

namespace app {

// Brings the local content up to date: check the server's version, set the patcher's address, run
// the patcher, read the tables. The address travels through the static PatchSystem::WebAddress, so
// a version check has to succeed before Run can start. The coroutines report through the caller's
// error string, which is cleared at the start and still empty on success; it is held by reference
// and must outlive them. PrepareWithoutPlayer chains the steps and stops at the first error.
engine::Status ContentPatch::SetContentAddress(const std::string& cdn, int cdnIndex, bool allowLoopbackHttp) {
    auto address = online::ContentAddress::Make(cdn, cdnIndex, allowLoopbackHttp);
    if (!address) return address.error();
    content::PatchSystem::WebAddress = *address;
    return {};
}

engine::Routine ContentPatch::CheckVersion(bool allowLoopbackHttp, std::string& error) {
    error.clear();
    auto* web = online::WebManager::Ins();
    if (!web) {
        error = "the version check: no web manager";
        co_return;
    }
    std::optional<Data::RecvPacket> answer;
    // The callback writes through this pointer into the coroutine's own frame, which stays in
    // place while the send is awaited. If the callback never runs, the optional stays empty, and
    // that is how a missing answer is recognised below.
    std::optional<Data::RecvPacket>* out = &answer;
    const std::string envelope = online::WebManager::MakePacket(Data::PROTOCOLDATA::CHECKVERSION, "");
    // Named before it is awaited: GCC 12 destroys the temporaries of a co_await expression twice.
    engine::Routine send = web->SendJson(envelope, "version_check.php", [out](const Data::RecvPacket& p) { *out = p; }, false);
    co_await std::move(send);
    if (!answer) {
        error = "the version check: the server did not answer";
        co_return;
    }
    // Any other packet type is taken as a refusal; one whose error record cannot be read falls
    // back to a default Error, so there is still a key to report.
    if (answer->eDType != Data::PROTOCOLDATA::CHECKVERSION) {
        const auto refusal = Data::ReadError(*answer).value_or(Data::Error{});
        error = "the version check: " + online::ErrorKey(refusal.eErrorCode);
        co_return;
    }
    const auto version = engine::ReadRecord<Data::CheckVersion>(answer->strJson);
    if (!version) {
        error = "the version check: an answer that is no version record";
        co_return;
    }
    // Zero marks maintenance and is no version to compare, so it is handled before the age check.
    if (version->version == 0) {
        error = "the version check: the server is in maintenance";
        co_return;
    }
    if (online::ClientVersion::TooOld(engine::Device::AppVersion(), version->version)) {
        error = "the version check: this client (" + engine::Device::AppVersion() + ") is older than the server's version " +
                std::to_string(version->version);
        co_return;
    }
    if (auto set = SetContentAddress(version->CDN, version->CDNIndex, allowLoopbackHttp); !set) error = set.error().message;
}

content::PatchSettings ContentPatch::Settings(const engine::HttpSettings& http, UIChoicePopup* choice, bool autoConfirm) {
    content::PatchSettings s;
    s.http = http;
    s.autoConfirm = autoConfirm;
    // The game manager is looked up when the callback runs, not captured now, so a manager that
    // has gone by then is simply skipped.
    s.quitGame = [] {
        if (auto* game = online::GameMgr::Ins()) game->QuitGame();
    };
    s.setAfterPatchConnect = [] {
        if (auto* game = online::GameMgr::Ins()) game->AfterPatchConnect = true;
    };
    if (choice) {
        // The settings can outlive the popup, so the raw pointer is used only after the watcher
        // says it is alive. If it has gone, nobody can choose, and the quit action is run in place
        // of the question.
        engine::Liveness::Watcher alive = choice->watch();
        s.showError = [choice, alive](const std::string& message, std::function<void()> onRetry,
                                      std::function<void()> onQuit) {
            if (!alive.alive()) {
                if (onQuit) onQuit();
                return;
            }
            choice->Open({message, "Popup.Retry", "Popup.Quit", std::move(onRetry), std::move(onQuit)});
        };
    }
    return s;
}

engine::Routine ContentPatch::Run(GameStageServices& services, engine::World& world, engine::GameObject* parent,
                                  std::string& error) {
    error.clear();
    if (content::PatchSystem::WebAddress.empty()) {
        error = "the patch: no content address (the version check gave none)";
        co_return;
    }
    engine::GameObject* object = nullptr;
    if (parent) {
        object = services.Instantiate("login", "PatchUI", parent);
        if (!object) engine::LogError("the patch screen did not load; patching without it");
    }
    // Reached both without a parent and when the patch screen failed to load, so a missing screen
    // does not stop the patch.
    if (!object) {
        object = world.CreateObject("PatchSystem", parent);
        object->AddComponent<content::PatchSystem>();
    }
    auto* patcher = object->GetComponent<content::PatchSystem>();
    // A loaded template may lack the patcher component; the new object is then removed again
    // before reporting.
    if (!patcher) {
        world.Destroy(object);
        error = "the patch screen has no patcher";
        co_return;
    }
    // The patcher is the one instance while it lives: gone from Ins(), it was destroyed under us.
    const auto alive = [patcher] { return content::PatchSystem::Ins() == patcher; };
    patcher->Run();
    // The alive test comes first, so Finished is not called on a destroyed patcher.
    auto finished = engine::WaitUntil([patcher, alive] { return !alive() || patcher->Finished(); });
    co_await finished;
    // The object is left alone on this path, since it may have gone together with its patcher.
    if (!alive()) {
        error = "the patch was stopped";
        co_return;
    }
    // The failure text is read before Destroy, because the patcher belongs to that object. A
    // failure without a message still gets one, as an empty error would count as success.
    if (patcher->Failed()) error = patcher->LastError().empty() ? "the patch failed" : patcher->LastError();
    world.Destroy(object);
}

engine::Routine ContentPatch::PrepareWithoutPlayer(GameStageServices& services, engine::World& world,
                                                   bool allowLoopbackHttp, std::string& error) {
    engine::Routine check = CheckVersion(allowLoopbackHttp, error);
    co_await std::move(check);
    // The string is the only sign of failure, so it is tested after each await; going on would let
    // Run clear the message.
    if (!error.empty()) co_return;
    engine::Routine patch = Run(services, world, nullptr, error);
    co_await std::move(patch);
    if (!error.empty()) co_return;
    ReadTables(error);
}

bool ContentPatch::ReadTables(std::string& error) {
    if (auto read = content::DBMgr::Ins().ReadFromDataFolder(); !read) {
        error = "tables: " + read.error().message;
        return false;
    }
    return true;
}

}  // namespace app
