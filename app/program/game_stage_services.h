// The stage's services over the game's managers: the chosen song and the play settings of GameMgr, the
// tables and strings of DBMgr, bundles through AssetBundleMgr (templates of a bundle parsed into one
// library so they nest by name, its atlases into the host's sprites), scene changes through SceneMgr,
// the result through WebManager, the error popup and quitting through GameMgr.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/render/host.h"
#include "online/protocol/packets.h"
#include "stage/stage_services.h"

namespace engine {
class GameObject;
}

namespace app {

class GameStageServices final : public stage::StageServices {
public:
    // `owner` runs the deferred callbacks (an object that lives for the whole run); `fontCache` is where
    // the bundle fonts are written to be opened.
    GameStageServices(engine::Host& host, engine::GameObject& owner, std::filesystem::path fontCache);

    // Hooks of the program's modes. Each may be left unset.
    // Before a scene change is forwarded to the scene manager; true means it was handled.
    std::function<bool(stage::SceneStep)> interceptChangeScene;
    // Before an error popup is shown; true means it was handled (the popup is not shown).
    std::function<bool(const std::string& text)> interceptErrorPopup;
    // The result as it goes to the server, and the server's answer packet.
    std::function<void(const stage::StageResult&)> onPlayEnd;
    std::function<void(const Data::RecvPacket&)> onPlayEndAnswer;

    // The common bundles and fonts a stage of the current settings draws with: "stage", "ui", the note
    // skin's and the pad layout's atlases, and the fonts of "f". Errors are logged; what loads is kept.
    void LoadStageArt();
    // The atlases of a common bundle into the host's sprites (once per bundle); false when it is missing.
    bool LoadAtlases(const std::string& bundle);
    // The template library of a common bundle (parsed once); null when the bundle is missing.
    const engine::TemplateLibrary* Templates(const std::string& bundle);
    // An object made from a common bundle's template (its atlases loaded first) under `parent`; null,
    // with the reason logged, when the bundle, the template or the object cannot be had.
    engine::GameObject* Instantiate(const std::string& bundle, const std::string& asset, engine::GameObject* parent);
    // Registers the stage scenes "MainStage" and "MainStage_2" from the templates of bundle "stage", and
    // "StageBreak" (a broken play's scene) from bundle "stagebreak".
    // Errors name what is missing.
    engine::Status RegisterStageScenes();

    const Data::PlaySong& PlaySong() const override;
    Data::PlaySetting& PlaySetting() override;
    std::string SongTempo(const std::string& songIndex) const override;
    std::optional<int32_t> CheerEffectValue(int32_t category, int32_t key) const override;
    std::string GetString(const std::string& key) const override;
    void LoadTemplate(const std::string& bundle, const std::string& asset,
                      std::function<void(const engine::Template*)> done) override;
    void LoadChartBundle(const std::string& songIndex,
                         std::function<void(std::optional<std::vector<stage::ChartAsset>>)> done) override;
    engine::SharedClip LoadClip(const std::string& bundle, const std::string& name) override;
    void ChangeScene(stage::SceneStep step) override;
    void SetSideOB(bool show) override;
    void SetLoadingEnd(std::function<void()> callback) override;
    void SetPortraitOrientation(bool portrait) override;
    engine::Routine SendPlayEnd(stage::StageResult result, std::function<void(const stage::StageAnswer&)> onAnswer) override;
    stage::TimingErrors LastTapErrors() const override { return lastTapErrors_; }
    void OpenErrorPopup(const std::string& text, std::function<void()> onClose) override;
    void OpenQuitErrorPopup(const std::string& text) override;
    void QuitGame() override;

private:
    // Runs `fn` on a later frame, never inside the caller.
    void Later(std::function<void()> fn);

    engine::Host& host_;
    engine::GameObject& owner_;
    std::filesystem::path fontCache_;
    std::map<std::string, std::unique_ptr<engine::TemplateLibrary>> libraries_;
    std::set<std::string> atlasBundles_;
    std::map<std::string, engine::SharedClip> clips_;
    bool fontsLoaded_ = false;
    stage::TimingErrors lastTapErrors_;
};

}  // namespace app
