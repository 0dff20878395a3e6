// Typed reads out of a bundle: a clip decoded, a template parsed, and faults that name the asset.
#include "content/bundle_assets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/scene/component_registry.h"
#include "tests/content/temp_folder.h"
#include "tools/rhythm_content/zip_writer.h"

namespace {

// The build passes this path in as a macro, so the tests don't depend on the directory they are
// started from.
const std::filesystem::path kFixtures = RHYTHM_CONTENT_FIXTURES;

// Binary mode keeps PNG and WAV bytes exact. A file that cannot be opened yields an empty vector,
// not an error, so a wrong fixture path shows up later as a decoding failure.
std::vector<std::uint8_t> FileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Packs one bundle in memory for several tests. s001 exists as both picture and clip, so a lookup
// by name alone would be ambiguous; Broken.json and bad.wav have proper extensions but malformed
// contents, which pushes the failure into parsing and decoding.
content::Bundle SongBundle() {
    auto zip = rhythm_content::WriteZip({{"s001.png", FileBytes(kFixtures / "songs/s001/jacket.png"), false},
                                         {"s001.wav", FileBytes(kFixtures / "songs/s001/music.wav"), true},
                                         {"Login.json", FileBytes(kFixtures / "common/login/Login.json"), true},
                                         {"Broken.json", {'{', 'x'}, true},
                                         {"bad.wav", {'n', 'o'}, true}});
    EXPECT_TRUE(zip.ok());
    // Fault messages are expected to carry this name, as in s001_a/bad.
    auto bundle = content::AssetBundle::OpenBytes(*zip, "s001_a", "s001_a");
    EXPECT_TRUE(bundle.ok());
    return *bundle;
}

TEST(BundleAssets, AClipIsDecodedByNameEvenBesideAPictureOfTheSameName) {
    content::Bundle bundle = SongBundle();
    auto clip = content::LoadAudioClip(*bundle, "s001");
    ASSERT_TRUE(clip.ok()) << clip.error().message;
    // 800 frames at 8000 Hz is a tenth of a second of sound.
    EXPECT_EQ((*clip)->sampleRate(), 8000);
    EXPECT_EQ((*clip)->frames(), 800);

    auto bad = content::LoadAudioClip(*bundle, "bad");
    ASSERT_FALSE(bad.ok());
    EXPECT_NE(bad.error().message.find("s001_a/bad"), std::string::npos) << bad.error().message;
    EXPECT_FALSE(content::LoadAudioClip(*bundle, "Login").ok());  // a template is no clip
}

TEST(BundleAssets, ATemplateIsParsedAndAFaultNamesTheBundleAndTheAsset) {
    content::Bundle bundle = SongBundle();
    engine::ComponentRegistry registry;
    engine::RegisterSceneComponents(registry);
    auto login = content::LoadTemplate(*bundle, "Login", registry);
    ASSERT_TRUE(login.ok()) << login.error().message;
    EXPECT_EQ(login->name(), "Login");

    auto broken = content::LoadTemplate(*bundle, "Broken", registry);
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().message.find("s001_a/Broken"), std::string::npos) << broken.error().message;
}

TEST(BundleAssets, APictureIsDecodedToPixelsAndMadeATexture) {
    content::Bundle bundle = SongBundle();
    auto image = content::LoadImage(*bundle, "s001");  // beside the clip of the same name
    ASSERT_TRUE(image.ok()) << image.error().message;
    EXPECT_EQ(image->width, 4);
    EXPECT_EQ(image->height, 4);
    // Coordinates count from 0, so (3, 3) is the last pixel of a 4x4 picture; reading it shows
    // that the whole image was decoded.
    EXPECT_EQ(image->At(3, 3), (engine::Image::Pixel{200, 40, 40, 255}));
    engine::NullRenderDevice device;
    auto texture = content::LoadTexture(*bundle, "s001", device);
    ASSERT_TRUE(texture.ok()) << texture.error().message;
    EXPECT_EQ((*texture)->width(), 4);
    EXPECT_FALSE(content::LoadImage(*bundle, "bad").ok());  // a clip is no picture
}

TEST(BundleAssets, AFontFromABundleRendersThroughTheFontLibrary) {
    // Any font file will do; the system's own stands in for the one the content ships.
    const std::filesystem::path system = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Without the font the test is skipped, not failed, because the file belongs to the machine
    // and not to the fixtures.
    if (!std::filesystem::exists(system)) GTEST_SKIP() << "no " << system;
    // The asset name is the entry name without its extension, spaces included.
    auto zip = rhythm_content::WriteZip({{"NanumGothicBold SDF.ttf", FileBytes(system), true}, {"notes.txt", {'x'}, true}});
    ASSERT_TRUE(zip.ok());
    auto bundle = content::AssetBundle::OpenBytes(*zip, "f", "f");
    ASSERT_TRUE(bundle.ok());
    content_test::TempFolder cache;
    engine::FontLibrary fonts;
    ASSERT_TRUE(content::RegisterFont(**bundle, "NanumGothicBold SDF", fonts, cache.path()).ok());
    ASSERT_TRUE(content::RegisterFont(**bundle, "NanumGothicBold SDF", fonts, cache.path()).ok());  // cached: no second file
    // A default-constructed directory_iterator is the end marker, so the distance is the number of
    // entries: two registrations must leave one file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache.path()), std::filesystem::directory_iterator()), 1);
    auto image = fonts.Render("Ab", "NanumGothicBold SDF", 16);
    ASSERT_TRUE(image.ok()) << image.error().message;
    EXPECT_FALSE(image->empty());
    // The bundle does hold notes.txt, so a match on the name alone is not enough.
    EXPECT_FALSE(content::RegisterFont(**bundle, "notes", fonts, cache.path()).ok());  // no font of that name
}

}  // namespace
