// The ring photographed with the game's ui atlases in a landscape and a portrait window: the front card
// and its two neighbours lie inside the window and are drawn, the icons and panels keep out of the
// screen's top and bottom bars, and jackets come through the picture queue. The pictures are kept
// beside the test binary (ring_1280x720.png, ring_720x1280.png) for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/program/bundle_content.h"
#include "app/select/scroll_item_music_select.h"
#include "content/bundle_assets.h"
#include "content/asset_bundle.h"
#include "content/asset_bundle_mgr.h"
#include "content/bundle_opener.h"
#include "content/db_mgr.h"
#include "engine/render/label.h"
#include "engine/render/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"
#include "tests/app/select/ring_scene.h"
#include "tools/rhythm_content/zip_writer.h"
#include "tests/support/template_host.h"

#ifndef RHYTHM_SCREEN_CONTENT
#error "RHYTHM_SCREEN_CONTENT names the built demo content"
#endif

namespace app::test {
namespace {

// Binary mode keeps line-end translation from changing the PNG's bytes. A file that cannot be
// opened gives an empty vector, since an iterator on a failed stream equals the end iterator.
std::vector<std::uint8_t> FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A bundle of jackets, one coloured square per sample song.
content::Bundle Jackets() {
    std::vector<rhythm_content::ZipInput> entries;
    // These are the IDs of the sample songs listed on AllTune. A picture is requested by song ID,
    // so the names here must match the song table.
    const char* songs[] = {"free2", "shoe", "gold", "free1", "orig"};
    for (int i = 0; i < 5; ++i) {
        engine::Image image(272, 272);
        for (int y = 0; y < 272; ++y)
            for (int x = 0; x < 272; ++x) {
                // The largest x + y is 542, so t stays below 1 and green runs from 0.3 to just
                // under 0.8.
                const float t = static_cast<float>(x + y) / 544.f;
                // From the first song to the fifth, red climbs from 0.2 to 0.8 and blue falls from
                // 0.9 to 0.3. The channels stay within 0 to 1, so the casts to a byte below cannot
                // overflow.
                const engine::Color c{0.2f + 0.15f * static_cast<float>(i), 0.3f + 0.5f * t, 0.9f - 0.15f * static_cast<float>(i), 1};
                // Pixels lie row by row with four bytes apiece: x = 3, y = 2 starts at (2 * 272 +
                // 3) * 4 = 2188.
                auto* p = &image.rgba[static_cast<std::size_t>((y * 272 + x) * 4)];
                p[0] = static_cast<std::uint8_t>(c.r * 255);
                p[1] = static_cast<std::uint8_t>(c.g * 255);
                p[2] = static_cast<std::uint8_t>(c.b * 255);
                p[3] = 255;
            }
        const std::string file = std::string("jacket_") + songs[i] + ".png";
        // SavePng writes to a path, so the picture goes through a file in the working directory,
        // which is deleted once its bytes are in the entry.
        EXPECT_TRUE(engine::SavePng(image, file).ok());
        entries.push_back({std::string(songs[i]) + ".png", FileBytes(file), false});
        std::filesystem::remove(file);
    }
    auto zip = rhythm_content::WriteZip(entries);
    EXPECT_TRUE(zip.ok());
    auto bundle = content::AssetBundle::OpenBytes(*zip, "p", "p");
    EXPECT_TRUE(bundle.ok());
    // The ASSERT macros return without a value and cannot be used in this function, so a bundle
    // that fails to open comes back as null and the test itself stops on it.
    return bundle.ok() ? *bundle : nullptr;
}

using ::test::DrawnPixelsAround;

// The window size and the picture's file name; the pictures of the open panels put a prefix before
// the same name.
struct Shot {
    int width, height;
    const char* file;
};

TEST(RingPhoto, FrontCardsAndIconsAreOnScreenInBothOrientations) {
    content::AssetBundleMgr::SetExpansionArchive(std::filesystem::path(RHYTHM_SCREEN_CONTENT) / "expansion.zip");
    // The loader opens the bundle during the call and hands back a load that already reports
    // itself done, so no frames have to run before the result can be taken.
    content::AssetBundleMgr bundles([](const std::string& path, const std::string& name) {
        struct Opened : content::BundleLoad {
            content::Bundle bundle;
            bool IsDone() const override { return true; }
            float Progress() const override { return 1; }
            content::Bundle Result() override { return bundle; }
        };
        auto load = std::make_shared<Opened>();
        load->bundle = content::OpenBundleAt(path, name);
        return load;
    });
    const content::Bundle jackets = Jackets();
    ASSERT_TRUE(jackets);

    for (const Shot shot : {Shot{1280, 720, "ring_1280x720.png"}, Shot{720, 1280, "ring_720x1280.png"}}) {
        SCOPED_TRACE(shot.file);
        RingSceneOptions options;
        options.width = shot.width;
        options.height = shot.height;
        // RingScene calls this from its constructor, after the sample songs are in the table and
        // before the ring exists, so the cards are built with the atlases and the long title in
        // place. An ASSERT that fails in here leaves the lambda, not the test.
        options.prepare = [&](engine::Host& host) {
            auto ui = bundles.LoadAssetBundle("ui");
            ASSERT_TRUE(ui) << "the demo content has no ui bundle";
            EXPECT_EQ(AddAllAtlases(*ui, host.sprites()), std::vector<std::string>{});
            // "shoe" is the song on card 1, whose title is measured further down.
            content::DBMgr::Ins().SongTable.Find("shoe")->TitleEng = "A title far longer than any card is wide";
        };
        RingScene s(options);
        // The screen's picture queue answers one request a frame; the last one stays waiting.
        auto& pending = s.screen().pending;
        // More than two requests are needed for the loop to answer several and still leave one
        // open.
        ASSERT_GT(pending.size(), 2u);
        for (std::size_t i = 0; i + 1 < pending.size(); ++i) {
            // SetLoadPV appends to both lists together, so the same index gives a request's song
            // and its callback. The song goes back with the picture because a card drops a picture
            // for a song it no longer shows.
            pending[i](s.screen().pictures[i], content::LoadImage(*jackets, s.screen().pictures[i]));
            s.Frames(1);
        }
        // The unanswered request is expected to be that of the last card, number 23, so its
        // waiting sign stays on while the front card already has its jacket.
        auto* waiting = s.ring().Items().back();
        EXPECT_TRUE(waiting->waittingRenderer->activeSelf());
        EXPECT_TRUE(s.ring().CurrentItemList()->IsPictureShown());

        auto image = s.host().CaptureFrame();
        ASSERT_TRUE(image.ok()) << image.error().message;
        EXPECT_TRUE(engine::SavePng(*image, shot.file).ok());

        const engine::Color bg{0.09f, 0.11f, 0.19f, 1};
        const float w = static_cast<float>(shot.width);
        // Card 23 is the front card's neighbour across the wrap, on the side opposite card 1.
        for (int k : {23, 0, 1}) {
            const engine::GameObject& card = s.ring().Items()[static_cast<std::size_t>(k)]->gameObject();
            const engine::Vec2 at = s.OnRing(card);
            EXPECT_GE(at.x, 0) << k;
            EXPECT_LT(at.x, w) << k;
            // A centre inside the window does not show that the card was drawn, so the captured
            // pixels round it are counted as well.
            EXPECT_GT(DrawnPixelsAround(*image, at, 20, bg), 300) << k;
        }
        // The front card whole inside the window and inside the middle band (the screen's bars above
        // y = 380 and below y = -380 of the 1080-unit UI stay free).
        const auto& front = *s.ring().CurrentItemList();
        const auto* bgSprite = front.content->Find("BG")->GetComponent<engine::SpriteRenderer>();
        const engine::Vec3 c = bgSprite->transform().position();
        // The last factor, 1.1, is the front card's scale; half the card comes to 140.25 by 187
        // units.
        const float halfW = 150 * 0.85f * 1.1f, halfH = 200 * 0.85f * 1.1f;
        // The corners go through the ring's camera, which shows the cards. World y grows upwards
        // and screen y downwards, so the top corner has the smaller screen y.
        const engine::Vec3 topLeft = s.ringCamera().WorldToScreen({c.x - halfW, c.y + halfH, c.z});
        const engine::Vec3 bottomRight = s.ringCamera().WorldToScreen({c.x + halfW, c.y - halfH, c.z});
        EXPECT_GE(topLeft.x, 0);
        EXPECT_LE(bottomRight.x, w);
        // The band is given in UI units and projected by the UI camera. Both cameras answer in
        // pixels of the same window, which is what lets the card be compared with the band.
        const float bandTop = s.uiCamera().WorldToScreen({0, 380, 0}).y;
        const float bandBottom = s.uiCamera().WorldToScreen({0, -380, 0}).y;
        EXPECT_GT(topLeft.y, bandTop);
        EXPECT_LT(bottomRight.y, bandBottom);
        for (engine::GameObject* icon : {s.ring().currentChannelIcon, s.ring().currentLevelIcon}) {
            // The icons belong to the UI camera, so OnRing would give the wrong point for them.
            const engine::Vec2 at = s.OnUi(*icon);
            EXPECT_GT(at.x, 0) << icon->name();
            EXPECT_LT(at.x, w) << icon->name();
            EXPECT_GT(at.y, bandTop) << icon->name();
            EXPECT_LT(at.y, bandBottom) << icon->name();
            EXPECT_GT(DrawnPixelsAround(*image, at, 20, bg), 200) << icon->name();
        }

        // The long title is narrowed to the card.
        auto* title = s.ring().Items()[1]->textSongName;
        // The drawn width is the text's own width times the object's x scale, so a title narrowed
        // by scaling is measured as it appears.
        const float titleWidth = title->GetComponent<engine::Label>()->TextSize().x * title->transform().localScale().x;
        // The lower limit shows that the long title is really on the card and has not been shrunk
        // to almost nothing.
        EXPECT_GT(titleWidth, 200);
        EXPECT_LE(titleWidth, 270.5f);

        // The level panel open, photographed too.
        s.ring().OnClick_LevelList();
        // Thirty frames let the panel finish opening before the picture is taken.
        s.Frames(30);
        auto open = s.host().CaptureFrame();
        ASSERT_TRUE(open.ok());
        // The prefix gives names such as levels_ring_1280x720.png. The panel pictures are only
        // captured and saved; their pixels are not checked.
        EXPECT_TRUE(engine::SavePng(*open, std::string("levels_") + shot.file).ok());
        s.ring().OnClick_LevelList();
        s.ring().OnClick_ChannelList();
        s.Frames(30);
        auto channels = s.host().CaptureFrame();
        ASSERT_TRUE(channels.ok());
        EXPECT_TRUE(engine::SavePng(*channels, std::string("channels_") + shot.file).ok());
    }
}

}  // namespace
}  // namespace app::test
