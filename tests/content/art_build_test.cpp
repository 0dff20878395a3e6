// The drawn artwork, rendered sounds and system fonts as the content builder packs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "engine/codec/zip_extract.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite_library.h"
#include "tests/content/temp_folder.h"
#include "tools/rhythm_content/content_builder.h"

namespace {

namespace fs = std::filesystem;

// The build supplies this path as a macro. Tests work on a copy of the folder, so their edits
// never reach the fixtures themselves.
const fs::path kFixtures = RHYTHM_CONTENT_FIXTURES;

// A score of one note: c2 lasts two eighths, a quarter, which at 120 quarters a minute is half a
// second. That keeps rendering short, as nearly every test here builds the sounds.
constexpr const char* kTick = "X:1\nT:tick\nM:4/4\nL:1/8\nQ:1/4=120\nK:C\nc2|\n";
constexpr const char* kRecipe = R"("jacketRecipe": {"design": "dawn", "colors": ["#2b3a67", "#f29e6d", "#ffe29a", "#3b2c4f"], "seed": 3})";

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Changes the first occurrence only. The text must match exactly, spaces included. When it is
// absent the ASSERT leaves just this function: the file stays as it was and the calling test runs
// on, already marked as failed.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadText(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " holds no " << from;
    text.replace(at, from.size(), to);
    // The temporary stream closes at the end of the statement, so the new text is on disk before a
    // build reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Width and height from a PNG's header; 0 × 0 when it is not a PNG.
std::pair<int, int> PngSize(const fs::path& file) {
    const std::string b = ReadText(file);
    // The length check covers the last byte read below, at offset 23. The comparison skips the
    // first byte of the signature, which is not a letter.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](std::size_t at) {
        // PNG stores numbers with the high byte first: 00 00 02 00 gives 2 << 8, or 512. Without
        // the unsigned casts a byte of 0x80 or more could be sign-extended and spoil the bits
        // above it.
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    return {static_cast<int>(be(16)), static_cast<int>(be(20))};
}

// Gives each test a private copy of the fixtures with sounds and a font manifest added, and an
// output folder that stays in place between builds of the same test. That is what lets a second
// Build show what gets made again.
class ContentArt : public ::testing::Test {
protected:
    void SetUp() override {
        fs::copy(kFixtures, assets, fs::copy_options::recursive);
        temp.Write("assets/sounds/tick.abc", kTick);
        // Both sounds use the same score but go to different bundles, so the test can tell that a
        // sound's file name comes from its key and its place from the bundle field.
        temp.Write("assets/sounds/sounds.json", R"({"tick": {"score": "tick.abc", "tail": 0.1, "reverb": false, "bundle": "stage"},
            "click": {"score": "tick.abc", "tail": 0.1, "reverb": false, "bundle": "ui"}})");
        // Builds from this set-up need the font installed at that path; the size comparison in the
        // first test reads it there too.
        temp.Write("assets/fonts/fonts.json", R"({"DejaVuSans": "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})");
    }
    // Hands the builder's result back unchecked, because some tests expect success and others read
    // the error message.
    engine::Result<rhythm_content::BuildReport> Build(const fs::path& sheet = {}) {
        rhythm_content::BuildOptions options;
        options.assets = assets;
        options.out = out;
        options.contactSheet = sheet;
        return rhythm_content::BuildContent(options);
    }
    // Every common bundle of the expansion archive, unpacked: bundle name → its files.
    std::map<std::string, std::set<std::string>> Unpack() {
        std::map<std::string, std::set<std::string>> bundles;
        // The archive is nested: each entry of expansion.zip is itself a zip. Failures are
        // recorded with EXPECT, since ASSERT cannot be used in a function that returns a value. A
        // bundle that fails to open is simply left out of the map.
        auto archive = engine::ExtractZip(out / "expansion.zip", temp / "expansion");
        EXPECT_TRUE(archive.ok());
        if (!archive.ok()) return bundles;
        for (const auto& entry : *archive) {
            const std::string name = fs::path(entry).filename().string();
            // The last two characters of the entry's file name are not part of the bundle name, so
            // they are cut off before it becomes the key.
            const std::string bundle = name.substr(0, name.size() - 2);
            // Each bundle gets its own folder because names repeat between bundles: newtouch_1 to
            // newtouch_4 each hold a newtouch.json, and a shared folder would keep just one.
            auto files = engine::ExtractZip(temp / "expansion" / entry, temp / "bundles" / bundle);
            EXPECT_TRUE(files.ok()) << entry;
            if (files.ok()) bundles[bundle] = std::set<std::string>(files->begin(), files->end());
        }
        return bundles;
    }

    // The order matters: members are initialised as declared, and both paths are built from temp.
    content_test::TempFolder temp;
    fs::path assets = temp / "assets", out = temp / "out";
};

// Sprite names that must be found once all atlases are loaded. The list does not say which atlas
// holds a name, so a picture may move between atlases without a change here.
std::vector<std::string> RequiredSprites() {
    std::vector<std::string> names = {"grade_RBperfect", "grade_perfect", "grade_great", "grade_good", "grade_bad", "grade_miss",
                                      "combo", "gauge_frame", "gauge_fill", "gauge_cursor", "timebar_frame", "timebar_fill",
                                      "pause_button", "stage_failed", "full_combo", "score_new", "stepball_red",
                                      "stepball_red_select", "stepball_green", "stepball_green_select", "channel_level_All",
                                      "channel_icon_alltune", "channel_icon_freetune", "channel_icon_shoe",
                                      "channel_icon_goldshoeshoe", "channel_icon_drop", "channel_icon_origin",
                                      "money_icon_goldshoes", "money_icon_shoes", "money_icon_RBshoes", "money_icon_pp",
                                      "001", "002", "003", "004", "login_title_bg", "login_logo", "patch_bar_frame",
                                      "patch_bar_fill", "patch_bg", "logo_studio"};
    for (int d = 0; d <= 9; ++d) names.push_back("ingame_combo_number_" + std::to_string(d));
    // Each of the ten grades needs two pictures, for example grade_sss and score_sss.
    for (const char* g : {"sss", "ss", "s", "aaa", "aa", "a", "b", "c", "d", "f"}) {
        names.push_back(std::string("grade_") + g);
        names.push_back(std::string("score_") + g);
    }
    for (int i = 1; i <= 9; ++i) names.push_back("Series" + std::to_string(i));
    // Levels below ten are padded to two digits: 7 becomes channel_level_07, while 10 becomes
    // channel_level_10.
    for (int level = 1; level <= 30; ++level) names.push_back((level < 10 ? "channel_level_0" : "channel_level_") + std::to_string(level));
    // Lanes count from 0 to 4 with eight pictures each, which adds forty names.
    for (int lane = 0; lane < 5; ++lane) {
        names.push_back("base_arrow_" + std::to_string(lane));
        names.push_back("base_arrow_" + std::to_string(lane) + "_pressed");
        names.push_back("explosion_" + std::to_string(lane) + "_1");
        names.push_back("arrow_" + std::to_string(lane));
        names.push_back("long_head_" + std::to_string(lane));
        names.push_back("long_body_" + std::to_string(lane));
        names.push_back("long_tail_" + std::to_string(lane));
        names.push_back("pad_" + std::to_string(lane));
    }
    return names;
}

TEST_F(ContentArt, TheExpansionHoldsEveryDrawnAtlasPictureAndSoundWhereTheGameLooks) {
    const fs::path sheet = temp / "sheet.png";
    auto report = Build(sheet);
    ASSERT_TRUE(report.ok()) << report.error().message;
    const auto bundles = Unpack();

    // Every atlas loads through the engine's sprite library; together they hold every name asked for.
    engine::NullRenderDevice device;
    // One library takes the atlases of all bundles, so the lookups below do not depend on which
    // bundle a sprite came from.
    engine::SpriteLibrary library(device);
    int atlases = 0, widest = 0;
    for (const auto& [bundle, files] : bundles)
        for (const auto& file : files)
            if (file.ends_with(".json") && files.count(fs::path(file).stem().string() + ".png")) {
                // Only a json with a png of the same stem in its own bundle gets here; other json
                // files are not tried as atlases.
                const fs::path json = temp / "bundles" / bundle / file;
                EXPECT_TRUE(library.LoadAtlas(json.string()).ok()) << bundle << "/" << file;
                // Remembers the widest atlas picture for the contact sheet check below. An
                // unreadable picture counts as 0 and leaves the maximum alone.
                widest = std::max(widest, PngSize(json.parent_path() / (fs::path(file).stem().string() + ".png")).first);
                ++atlases;
            }
    // Keeps the test from passing when the loop above matched too few files.
    EXPECT_GE(atlases, 8);
    for (const auto& name : RequiredSprites()) EXPECT_NE(library.Find(name), nullptr) << name;

    // Pictures in bundles of their own name; the sounds in the bundles sounds.json names; the
    // folders' own files beside them.
    for (const char* picture : {"loading_1", "loading_2", "loading_3", "noticepopup", "updateinfo_kr", "updateinfo_en"})
        EXPECT_TRUE(bundles.count(picture) && bundles.at(picture).count(std::string(picture) + ".png")) << picture;
    // Fatal, because at() below would throw for a missing bundle.
    ASSERT_TRUE(bundles.count("stage") && bundles.count("ui"));
    EXPECT_TRUE(bundles.at("stage").count("tick.ogg"));
    EXPECT_TRUE(bundles.at("ui").count("click.ogg"));
    EXPECT_TRUE(bundles.at("login").count("Login.json"));
    for (const char* layout : {"newtouch_1", "newtouch_2", "newtouch_3", "newtouch_4"})
        EXPECT_TRUE(bundles.count(layout) && bundles.at(layout).count("newtouch.json")) << layout;

    // The font bundle: the folder's font and the system one the manifest names.
    auto fonts = engine::ExtractZip(out / "1/Android/Patch/f", temp / "fonts");
    ASSERT_TRUE(fonts.ok());
    // Compares the whole set, so an extra font fails as well as a missing one.
    EXPECT_EQ(std::set<std::string>(fonts->begin(), fonts->end()),
              (std::set<std::string>{"DejaVuSans.ttf", "NanumGothicBold SDF.ttf"}));
    EXPECT_EQ(fs::file_size(temp / "fonts" / "DejaVuSans.ttf"), fs::file_size("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));

    const auto [w, h] = PngSize(sheet);
    // The sheet must be at least as wide as the widest atlas.
    EXPECT_GE(w, widest);
    EXPECT_GT(h, 0);

    // Nothing changed, nothing drawn or rendered again.
    auto again = Build();
    ASSERT_TRUE(again.ok());
    // The second build uses the same output folder, so a count of zero means that the earlier
    // results were reused.
    EXPECT_EQ(again->made, 0);
}

TEST_F(ContentArt, AJacketRecipeDrawsTheSongsPictureForItsBundleAndItsPreviewGroup) {
    Replace(assets / "songs/s001/song.json", "\"music\": \"music.wav\"", std::string("\"music\": \"music.wav\", ") + kRecipe);
    // With the file gone, the picture can only come from the recipe.
    fs::remove(assets / "songs/s001/jacket.png");
    auto report = Build();
    ASSERT_TRUE(report.ok()) << report.error().message;
    // Both archives hold an s001.png, so they are unpacked into separate folders.
    ASSERT_TRUE(engine::ExtractZip(out / "1/Android/Patch/s001_a", temp / "song").ok());
    ASSERT_TRUE(engine::ExtractZip(out / "1/Android/Patch/p", temp / "previews").ok());
    EXPECT_EQ(PngSize(temp / "song/s001.png"), std::make_pair(512, 512));
    // Compares the bytes, not just the size: bundle and preview must carry the same picture.
    EXPECT_EQ(ReadText(temp / "song/s001.png"), ReadText(temp / "previews/s001.png"));

    // Another seed is another picture: the recipe is an input of the song's outputs.
    Replace(assets / "songs/s001/song.json", "\"seed\": 3", "\"seed\": 4");
    report = Build();
    ASSERT_TRUE(report.ok()) << report.error().message;
    // A new folder keeps the first picture for the comparison below.
    ASSERT_TRUE(engine::ExtractZip(out / "1/Android/Patch/s001_a", temp / "song2").ok());
    EXPECT_NE(ReadText(temp / "song/s001.png"), ReadText(temp / "song2/s001.png"));
}

TEST_F(ContentArt, BadArtSoundAndFontSourcesFailNamingTheFileAndTheField) {
    // A row either swaps a piece of a file or replaces all of it. The climbing path begins with
    // the font folder's text yet leads to /etc/passwd after three steps up, so comparing prefixes
    // alone would let it through.
    const struct {
        const char* name;
        const char* file;
        std::string text;  // the file's whole new text; empty: `from` → `to` in it
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"drawn and given picture", "songs/s001/song.json", "", "\"music\": \"music.wav\"",
         R"("music": "music.wav", "jacket": "jacket.png", "jacketRecipe": {"design": "dawn"})",
         "songs/s001/song.json.jacketRecipe: the picture is either drawn or a file"},
        {"unknown design", "songs/s001/song.json", "", "\"music\": \"music.wav\"",
         R"("music": "music.wav", "jacketRecipe": {"design": "nope", "colors": []})", "songs/s001/song.json.jacketRecipe.design"},
        {"font outside the font folder", "fonts/fonts.json", R"({"Passwords": "/etc/passwd"})", "", "",
         "fonts/fonts.json: \"Passwords\": /etc/passwd is not a font file under /usr/share/fonts"},
        {"climbing out of the font folder", "fonts/fonts.json", R"({"Up": "/usr/share/fonts/../../../etc/passwd"})", "", "",
         "fonts/fonts.json: \"Up\": /usr/share/fonts/../../../etc/passwd is not a font file under /usr/share/fonts"},
        {"relative font path", "fonts/fonts.json", R"({"Here": "DejaVuSans.ttf"})", "", "",
         "fonts/fonts.json: \"Here\": DejaVuSans.ttf is not a font file under /usr/share/fonts"},
        {"font not installed", "fonts/fonts.json", R"({"Gone": "/usr/share/fonts/truetype/none/Gone.ttf"})", "", "",
         "fonts/fonts.json: \"Gone\": /usr/share/fonts/truetype/none/Gone.ttf: no such file"},
        {"font name of the folder's font", "fonts/fonts.json",
         R"({"NanumGothicBold SDF": "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf"})", "", "",
         "fonts/fonts.json: \"NanumGothicBold SDF\": the folder already holds a font of that name"},
        {"sound without a bundle", "sounds/sounds.json", R"({"tick": {"score": "tick.abc"}})", "", "",
         "sounds/sounds.json.tick.bundle: missing"},
        {"sound bundle in capitals", "sounds/sounds.json", R"({"tick": {"score": "tick.abc", "bundle": "Stage"}})", "", "",
         "sounds/sounds.json.tick.bundle: \"Stage\" is not a common bundle name"},
        {"unknown sound field", "sounds/sounds.json", R"({"tick": {"score": "tick.abc", "bundle": "stage", "volume": 1}})", "", "",
         "sounds/sounds.json.tick.volume: unknown field"},
        {"folder file the artwork draws", "common/stage/stage.png", "not a picture", "", "",
         "common/stage/stage.png: the artwork also draws stage/stage.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every row starts from fresh fixtures. The folders are removed by hand because TearDown
        // is not overridden here, and SetUp's copy would fail on files that already exist.
        // Clearing the output also keeps one row's results from reaching the next.
        TearDown();
        fs::remove_all(assets);
        fs::remove_all(out);
        SetUp();
        if (c.text.empty()) {
            Replace(assets / c.file, c.from, c.to);
        } else {
            temp.Write(std::string("assets/") + c.file, c.text);
        }
        auto report = Build();
        ASSERT_FALSE(report.ok());
        // Looks for the text within the message, so a row may give just the part that names the
        // file and field, as the unknown design does.
        EXPECT_NE(report.error().message.find(c.message), std::string::npos) << report.error().message;
    }
}

}  // namespace
