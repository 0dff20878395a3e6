// The current song's picture: shown from the song's picture bundle, cleared with no song or no bundle.
#include "app/popup/bgi_catch_script.h"

#include <gtest/gtest.h>

#include "engine/render/image.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "online/game/game_mgr.h"
#include "tests/app/popup/popup_bundles.h"
#include "tests/app/support/app_world.h"

namespace app::test {
namespace {

class BGICatchScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        w.world.set_service<engine::RenderDevice>(&device);
        engine::GameObject* holder = w.world.CreateObject("_GameMgr");
        holder->SetActive(false);
        game = holder->AddComponent<online::GameMgr>();
        holder->SetActive(true);
        bundles.WriteMusicBundle("s1_a", {{"s1.png", bundles.Png()}, {"s1.bytes", "chart"}});
        bundles.WriteMusicBundle("s2_a", {{"other.png", bundles.Png()}});  // no picture of its own name
    }
    void TearDown() override { w.world.DestroyAll(); }

    // A picture widget made while `song` is the play's song, after a few frames; its sprite starts
    // with a texture that must go when nothing is shown.
    BGICatchScript* Make(const std::string& song) {
        game->PlaySongInfo.Index = song;
        engine::GameObject* o = w.world.CreateObject("BG");
        auto* sprite = o->AddComponent<engine::SpriteRenderer>();
        sprite->set_texture(*device.CreateTexture(engine::Image(2, 2, {1, 1, 1, 1})));
        auto* script = o->AddComponent<BGICatchScript>();
        w.RunUntil([&] { return !script->shownSong().empty(); }, 0.2);
        return script;
    }
    static const engine::TexturePtr& TextureOf(BGICatchScript* s) {
        return s->gameObject().GetComponent<engine::SpriteRenderer>()->texture();
    }

    PopupBundles bundles;
    AppWorld w;
    engine::NullRenderDevice device;
    online::GameMgr* game = nullptr;
};

TEST_F(BGICatchScriptTest, ShowsThePlaysSongPictureAndClearsItWithoutOne) {
    const struct {
        const char* song;
        bool shown;
    } cases[] = {
        {"s1", true},   // its bundle and its picture
        {"s9", false},  // no bundle
        {"s2", false},  // a bundle without the song's picture
        {"", false},    // no song chosen
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.song);
        BGICatchScript* script = Make(c.song);
        EXPECT_EQ(TextureOf(script) != nullptr, c.shown);
        EXPECT_EQ(script->shownSong(), c.shown ? c.song : "");
    }
}

}  // namespace
}  // namespace app::test
