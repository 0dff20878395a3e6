// A song whose music is a score: the builder renders it into its cache, cuts the preview from
// previewStart/previewLength, and a second build renders nothing. The score is a few notes, so the
// whole test renders in about a second.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/codec/md5.h"
#include "engine/codec/zip_extract.h"
#include "tests/content/temp_folder.h"
#include "tools/music/music_renderer.h"
#include "tools/rhythm_content/content_builder.h"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = RHYTHM_CONTENT_FIXTURES;

// A silent bar and four crotchets at 120 BPM (4 s), then the renderer's 1.5 s tail.
constexpr const char* kScore =
    "X:1\nT:Test\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nV:melody\n%%MIDI program 0\nz4 | C E G c |\n";

void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

std::string SongJson(const std::string& fields, const std::string& music = "music.ogg") {
    return R"({"Bpm": "120", "TitleEng": "Rendered", "ArtistEng": "Test", "Levels": {"Single": [2]},
               "score": "score.abc", "jacket": "jacket.png", "music": ")" +
           music + "\"" + fields + "}";
}

// The fixtures plus song s003, whose music is kScore; its chart and picture are borrowed from s002.
void AddScoreSong(const fs::path& assets, const std::string& fields) {
    const fs::path song = assets / "songs/s003";
    fs::create_directories(song / "charts");
    fs::copy_file(assets / "songs/s002/charts/s2.step", song / "charts/s2.step");
    fs::copy_file(assets / "songs/s002/jacket.png", song / "jacket.png");
    Write(song / "score.abc", kScore);
    Write(song / "song.json", SongJson(fields));
}

struct Built {
    std::string error;
    rhythm_content::BuildReport report;
    std::vector<std::string> log;
};

Built Build(const fs::path& assets, const fs::path& out) {
    rhythm_content::BuildOptions options;
    options.assets = assets;
    options.out = out;
    Built built;
    auto report = rhythm_content::BuildContent(options, [&](const std::string& line) { built.log.push_back(line); });
    if (report) built.report = *report;
    else built.error = report.error().message;
    return built;
}

int Count(const std::vector<std::string>& log, const std::string& start) {
    int n = 0;
    for (const auto& line : log) n += line.rfind(start, 0) == 0;
    return n;
}

// The entry's audio, from the bundle as the client unpacks it.
double EntrySeconds(const fs::path& bundle, const std::string& entry, const fs::path& scratch) {
    fs::remove_all(scratch);
    EXPECT_TRUE(engine::ExtractZip(bundle, scratch).ok()) << bundle;
    auto pcm = rhythm_music::DecodeAudioFile(scratch / entry);
    EXPECT_TRUE(pcm.ok()) << entry;
    return pcm.ok() ? pcm->Seconds() : 0;
}

TEST(ContentScore, AScoreIsRenderedOnceAndItsPreviewCutFromTheMusic) {
    content_test::TempFolder temp;
    const fs::path assets = temp / "assets";
    fs::copy(kFixtures, assets, fs::copy_options::recursive);
    AddScoreSong(assets, R"(, "preview": "preview.ogg", "previewStart": 2.5, "previewLength": 2)");

    const auto first = Build(assets, temp / "out");
    ASSERT_EQ(first.error, "");
    EXPECT_EQ(Count(first.log, "rendered songs/s003/score.abc"), 1);
    EXPECT_EQ(Count(first.log, "cut songs/s003 preview"), 1);
    const fs::path patch = temp / "out/1/Android/Patch";
    EXPECT_NEAR(EntrySeconds(patch / "s003_a", "s003.ogg", temp / "x"), 4 + 1.5, 0.1);
    EXPECT_NEAR(EntrySeconds(patch / "p", "s003.ogg", temp / "x"), 2, 0.01);
    // The fixture songs keep their own files.
    EXPECT_TRUE(fs::exists(temp / "x/s001.wav"));

    const auto again = Build(assets, temp / "out");
    ASSERT_EQ(again.error, "");
    EXPECT_EQ(again.log, std::vector<std::string>{});
    EXPECT_EQ(again.report.made, 0);

    // Another output folder renders into its own cache and publishes the same bytes.
    const auto elsewhere = Build(assets, temp / "elsewhere");
    ASSERT_EQ(elsewhere.error, "");
    for (const char* name : {"s003_a", "p", "patchfile.txt"})
        EXPECT_EQ(*engine::Md5HexOfFile(patch / name), *engine::Md5HexOfFile(temp / "elsewhere/1/Android/Patch" / name)) << name;

    // A new cut makes the preview group again, not the song bundle, and renders nothing.
    Write(assets / "songs/s003/song.json", SongJson(R"(, "previewStart": 3, "previewLength": 1)"));
    const auto cut = Build(assets, temp / "out");
    ASSERT_EQ(cut.error, "");
    EXPECT_EQ(Count(cut.log, "rendered"), 0);
    EXPECT_EQ(Count(cut.log, "cut songs/s003 preview"), 1);
    EXPECT_NEAR(EntrySeconds(patch / "p", "s003.ogg", temp / "x"), 1, 0.01);
    EXPECT_EQ(Count(cut.log, "wrote 1/Android/Patch/s003_a"), 0);
}

TEST(ContentScore, BadScoreSongsFailNamingTheFileAndTheField) {
    const struct {
        const char* name;
        std::string fields;
        std::string score;
        const char* message;
        std::string music = "music.ogg";
    } cases[] = {
        {"a cut past the end of the music", R"(, "previewStart": 60, "previewLength": 5)", kScore,
         "songs/s003/song.json.previewStart: preview: the excerpt lies outside the music"},
        {"a start without a length", R"(, "previewStart": 1)", kScore, "songs/s003/song.json.previewLength: missing"},
        {"a preview file beside a score", R"(, "preview": "preview.wav")", kScore,
         "songs/s003/song.json.preview: a preview of a rendered song is cut from its music"},
        {"rendered music that is not Ogg", "", kScore,
         "songs/s003/song.json.music: \"music.wav\" is made by the builder as Ogg Vorbis", "music.wav"},
        {"a score abc2midi cannot read", "", "no tune here\n", "songs/s003/score.abc: "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        content_test::TempFolder temp;
        fs::copy(kFixtures, temp / "assets", fs::copy_options::recursive);
        AddScoreSong(temp / "assets", "");
        Write(temp / "assets/songs/s003/song.json", SongJson(c.fields, c.music));
        Write(temp / "assets/songs/s003/score.abc", c.score);
        const auto built = Build(temp / "assets", temp / "out");
        EXPECT_NE(built.error.find(c.message), std::string::npos) << built.error;
        EXPECT_FALSE(fs::exists(temp / "out/1")) << "a failed build wrote content";
    }
}

}  // namespace
