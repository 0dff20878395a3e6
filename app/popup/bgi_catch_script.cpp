// The current song's picture, from its bundle.
#include "app/popup/bgi_catch_script.h"

#include "content/asset_bundle_mgr.h"
#include "content/bundle_assets.h"
#include "engine/core/log.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "online/game/game_mgr.h"

namespace app {

// Puts the current song's picture on a sprite. Start clears the sprite and begins a background
// load, whose guarded callback passes the bundle to Show. Show either sets the texture and records
// the song index or falls back to Clear, so a recorded index goes with a picture that was set.
// OnDestroy ends the guard, and later callbacks no longer reach the widget.
void BGICatchScript::Start() {
    Clear();
    auto* game = online::GameMgr::Ins();
    auto* bundles = content::AssetBundleMgr::Ins();
    const std::string index = game ? game->PlaySongInfo.Index : std::string();
    if (!bundles || index.empty()) return;
    // Loads of one bundle are shared, so another caller's load may call back after this widget is gone.
    auto show = liveness_.Guard([this, index](content::Bundle bundle, const std::string&) { Show(index, bundle); });
    StartRoutine(bundles->LoadMusicBundleAsync(content::AssetBundleMgr::MUSIC_TYPE::V, index, std::move(show)));
}

void BGICatchScript::OnDestroy() { liveness_.End(); }

// Takes the index captured in Start rather than reading the current song again, so the texture
// name matches the bundle even if the song has changed during the load.
void BGICatchScript::Show(const std::string& songIndex, const content::Bundle& bundle) {
    engine::GameObject* target = mBGTexture ? mBGTexture : &gameObject();
    auto* sprite = target->GetComponent<engine::SpriteRenderer>();
    auto* device = world().service<engine::RenderDevice>();
    if (!bundle || !sprite || !device) {
        Clear();
        return;
    }
    auto picture = content::LoadTexture(*bundle, songIndex, *device);
    if (!picture) {
        engine::LogWarning("BGICatchScript: " + picture.error().message);
        Clear();
        return;
    }
    sprite->set_texture(*picture);
    shownSong_ = songIndex;
}

void BGICatchScript::Clear() {
    shownSong_.clear();
    // Chooses the target the same way as Show, so it clears the very sprite that Show fills.
    engine::GameObject* target = mBGTexture ? mBGTexture : &gameObject();
    if (auto* sprite = target->GetComponent<engine::SpriteRenderer>()) sprite->set_texture(nullptr);
}

}  // namespace app
