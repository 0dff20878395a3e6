// The loading screen's face at the start of a change: the picture by target (a loading-table picture
// for the song screen, the song's own for a stage), else the busy indicator; the layout of the
// orientation and a random tip.
#include <vector>

#include "app/frame/scene_mgr.h"
#include "app/frame/scene_step.h"
#include "app/popup/text_wrap.h"
#include "content/asset_bundle_mgr.h"
#include "content/bundle_assets.h"
#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/world.h"

namespace app {
namespace {

// Dresses the loading screen for one change of scene. SetLoadingImg takes the old pictures down,
// chooses a source by target and hands it to ShowPicture, whose result says whether a picture is
// really up and so whether the busy indicator is needed. The bundle behind the picture stays in
// loadingAsset until a different one replaces it. The constants here index every per-layout array:
// slot 0 is landscape, slot 1 portrait.
constexpr int kLandscape = 0, kPortrait = 1;

engine::SpriteRenderer* SpriteOf(engine::GameObject* object) {
    return object ? object->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

int SceneMgr::RandomInt(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }

// Runs before a new picture is chosen, so the sprites have dropped their textures by the time
// ShowPicture unloads the bundle they came from.
void SceneMgr::HidePictures() {
    for (auto* picture : mainTexture) {
        if (!picture) continue;
        if (auto* sprite = SpriteOf(picture)) sprite->set_texture(nullptr);
        picture->SetActive(false);
    }
}

void SceneMgr::SetLoadingImg(STEP target) {
    HidePictures();
    int orientation = kLandscape;
    bool shown = false;
    switch (target) {
    case STEP::SelectMusic: shown = ShowSelectMusicPicture(); break;
    case STEP::MainStage:
    case STEP::MainStage_2:
        orientation = Portrait() ? kPortrait : kLandscape;
        shown = ShowSongPicture(orientation);
        break;
    case STEP::Result:
    // These targets follow the player's orientation but have no picture, so shown stays false and
    // the busy indicator comes up.
    case STEP::StageBreak: orientation = Portrait() ? kPortrait : kLandscape; break;
    default: break;
    }
    if (waiting) waiting->SetActive(!shown);

    for (int i = 0; i < 2; ++i)
        if (orientationGO[i]) orientationGO[i]->SetActive(i == orientation);
    if (auto* label = tip[orientation] ? tip[orientation]->GetComponent<engine::Label>() : nullptr) {
        // Both ends of the range count, so the keys run from Info_Tip1 to Info_Tip17.
        const std::string text = content::DBMgr::Ins().GetString("Info_Tip" + std::to_string(RandomInt(1, kTipCount)));
        label->set_text(WrapText(text, orientation == kPortrait ? portraitTipColumns : landscapeTipColumns));
    }
}

bool SceneMgr::ShowSelectMusicPicture() {
    const auto& db = content::DBMgr::Ins();
    const int country = Country();
    std::vector<const DB::Loading*> rows;
    // Destination is a bit mask over countries: a value of 5 (binary 101) takes in countries 0 and
    // 2 but not 1. The range check keeps the shift count valid; a country outside it matches no
    // row and ends at the busy indicator.
    for (const auto& row : db.LoadingTable)
        if (country >= 0 && country < 31 && (row.Destination >> country) & 1) rows.push_back(&row);
    if (rows.empty()) {
        engine::Log(engine::LogLevel::kDebug, "!!! SetLoadingImg: tables.Count == 0");
        return false;
    }
    // RandomInt includes its upper bound, hence size - 1. The empty check above must come first,
    // or the range would be 0 to -1.
    const std::string& key = rows[RandomInt(0, static_cast<int>(rows.size()) - 1)]->ImageNo;
    const DB::ResourcePath* path = db.ResourcePathTable.Find(key);
    if (!path) {
        engine::Log(engine::LogLevel::kDebug, "!!!SetLoadingImg : Not Find Table(ResourcePath) : Key = " + key);
        return false;
    }
    auto* bundles = content::AssetBundleMgr::Ins();
    if (!bundles) return false;
    // Not cached: the change that follows clears the cache, and the screen outlives that.
    return ShowPicture(kLandscape, bundles->LoadAssetBundle(path->Path, true, true), path->Path);
}

bool SceneMgr::ShowSongPicture(int orientation) {
    auto* bundles = content::AssetBundleMgr::Ins();
    const std::string index = SongIndex();
    if (!bundles || index.empty()) return false;
    // The song index serves twice, to find the bundle and as the texture's name inside it.
    return ShowPicture(orientation, bundles->LoadMusicBundle(content::AssetBundleMgr::MUSIC_TYPE::V, index, true),
                       index);
}

bool SceneMgr::ShowPicture(int orientation, const content::Bundle& bundle, const std::string& textureName) {
    if (!bundle) return false;
    // A bundle equal to the held one is kept, since the texture is about to be read from it. The
    // new bundle is recorded before the checks below, so even when no picture comes up the next
    // change can still release it.
    if (loadingAsset && loadingAsset != bundle) loadingAsset->Unload();
    loadingAsset = bundle;
    auto* device = world().service<engine::RenderDevice>();
    auto* sprite = SpriteOf(mainTexture[orientation]);
    if (!device || !sprite) return false;
    auto texture = content::LoadTexture(*bundle, textureName, *device);
    if (!texture) {
        engine::LogWarning("SetLoadingImg: " + texture.error().message);
        return false;
    }
    sprite->set_texture(*texture);
    mainTexture[orientation]->SetActive(true);
    return true;
}

}  // namespace app
