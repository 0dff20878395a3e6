// The client reads what the builder writes: the fixture content set is built, unpacked as the initial
// patch would unpack it, and read back through DBMgr and AssetBundleMgr. Also: reproducible and
// incremental builds, and bad sources that fail naming the file and the place.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <sstream>
#include <map>
#include <set>

#include "chart/step_loader.h"
#include "content/asset_bundle_mgr.h"
#include "content/builtin_strings.h"
#include "content/bundle_assets.h"
#include "content/data_folder.h"
#include "content/db_mgr.h"
#include "content/language_code.h"
#include "engine/codec/json_record.h"
#include "engine/codec/md5.h"
#include "engine/codec/zip_extract.h"
#include "engine/core/routine_runner.h"
#include "engine/render/render_components.h"
#include "engine/scene/component_registry.h"
#include "tests/content/temp_folder.h"
#include "tests/support/stepped_world.h"
#include "tools/rhythm_content/common_art.h"
#include "tools/rhythm_content/content_builder.h"

namespace {

namespace fs = std::filesystem;
using content::AssetBundleMgr;
using content::DBMgr;
using Kind = AssetBundleMgr::MUSIC_TYPE;

// Shared by the tests and read in place. A test that changes sources copies this tree into a
// temporary folder first.
const fs::path kFixtures = RHYTHM_CONTENT_FIXTURES;

// With error null a failed build fails the test. With error given, failure is expected: the
// message is stored there, or an empty text if the build succeeded. Either way a failed build
// returns a default report, so counts read from it mean nothing.
rhythm_content::BuildReport Build(const fs::path& assets, const fs::path& out, std::string* error = nullptr) {
    rhythm_content::BuildOptions options;
    options.assets = assets;
    options.out = out;
    auto report = rhythm_content::BuildContent(options);
    if (error) *error = report.ok() ? "" : report.error().message;
    else EXPECT_TRUE(report.ok()) << report.error().message;
    return report.ok() ? *report : rhythm_content::BuildReport{};
}

// A fingerprint of a folder: relative path to MD5. Two trees are equal when the same files hold
// the same bytes; times and empty folders do not count, and relative paths let trees in different
// places be compared.
std::map<std::string, std::string> Tree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), root).string()] = *engine::Md5HexOfFile(entry.path());
    return files;
}

// Binary mode keeps line ends as they are, so texts can be compared byte for byte. A file that
// cannot be opened reads as an empty text.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Changes the first match only, so from must be long enough to hit the intended place. A text that
// is not found fails the test, which catches fixtures that have moved on. That ASSERT leaves only
// this helper, and the calling test goes on.
void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = ReadText(file);
    const auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << file << " holds no " << from;
    text.replace(at, from.size(), to);
    // The stream is a temporary: the file is written and closed by the end of this statement,
    // before a build reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

class ContentBuild : public ::testing::Test {
protected:
    void SetUp() override {
        DBMgr::Release();
        // A static flag, which would carry its value over from one test to the next. It is cleared
        // so that ReadTable starts from an unread state.
        DBMgr::IsReadTable = false;
        out = temp / "out";
        datas = temp / "datas";
        fs::create_directories(datas);
        AssetBundleMgr::SetDatasPath(datas);
        // Only the path is set here. The archive appears there once a test builds into out.
        AssetBundleMgr::SetExpansionArchive(out / "expansion.zip");
    }
    void TearDown() override { DBMgr::Release(); }

    // What a fresh install holds after the initial patch: every archive of zipfile.txt unpacked.
    void InitialPatch() {
        // The builder writes its content under a numbered folder and the platform name; 1 is the
        // folder used when cdnIndex is left alone.
        const fs::path zipFolder = out / "1/Android/ZipFile";
        std::istringstream list(ReadText(zipFolder / "zipfile.txt"));
        std::string line;
        while (std::getline(list, line)) {
            // The archive's name is the part before the first tab. A line without a tab is taken
            // whole, since find then returns npos.
            const std::string name = line.substr(0, line.find('\t'));
            // Archives are unpacked over each other into one folder, in list order. A failure here
            // ends InitialPatch but not the test that called it.
            ASSERT_TRUE(engine::ExtractZip(zipFolder / name, datas).ok()) << name;
        }
    }

    // Holds both out and datas, so the built content and the client's copy vanish together when
    // the test ends.
    content_test::TempFolder temp;
    fs::path out, datas;
};

// Follows the whole path of the data: sources are built into out, the listed archives are unpacked
// into datas, and DBMgr reads from datas. A change of format on one side alone fails here.
TEST_F(ContentBuild, TheClientReadsEveryTableAndListTheBuilderWrites) {
    Build(kFixtures, out);
    InitialPatch();
    auto& db = DBMgr::Ins();
    // Set before ReadTable, because the language decides which text table is read. The Korean
    // string checked further down depends on it.
    db.set_languageCode("kr");
    ASSERT_TRUE(db.ReadTable());
    // Checked besides the return value, so that a problem recorded while reading is shown with its
    // message.
    ASSERT_EQ(db.LastError(), "");

    ASSERT_EQ(db.SongTable.Keys(), (std::vector<std::string>{"s001", "s002"}));
    const DB::Song& first = *db.SongTable.Find("s001");
    EXPECT_EQ(first.Bpm, "150");
    // The argument picks the title: true gives the Korean one, false the English one.
    EXPECT_EQ(first.GetTitle(true), "첫 빛");
    EXPECT_EQ(first.GetTitle(false), "First Light");
    EXPECT_EQ(*first.Levels->Find(DB::Song::STEP::Single), (std::vector<std::int32_t>{3, 8}));
    EXPECT_EQ(*first.Levels->Find(DB::Song::STEP::Double), (std::vector<std::int32_t>{5}));
    const DB::Song& second = *db.SongTable.Find("s002");
    EXPECT_EQ(second.LockType, DB::Song::LOCK_TYPE::GoldShoes);
    EXPECT_EQ(second.LockValue, 30);
    EXPECT_EQ(second.Version, DB::Song::VERSION::Series2);

    EXPECT_EQ(db.QuestTable.Keys(), (std::vector<DB::Quest::KIND>{DB::Quest::KIND::Daily, DB::Quest::KIND::Achievement}));
    const auto& daily = db.QuestTable[DB::Quest::KIND::Daily];
    // Quests are grouped by kind and then by family. Daily family 1 has one quest and family 2 has
    // IDs 2 and 3; with the one achievement this makes the four rows the server table lists flat.
    EXPECT_EQ(daily.Keys(), (std::vector<std::int32_t>{1, 2}));
    ASSERT_EQ(daily.Find(2)->size(), 2u);
    EXPECT_EQ((*daily.Find(2))[0].ID, 2);
    EXPECT_EQ((*daily.Find(2))[1].ID, 3);
    // The braces turn the number 105 into the enum type, so the test needs no name for it.
    EXPECT_EQ((*db.QuestTable[DB::Quest::KIND::Achievement].Find(1))[0].Type, DB::Quest::TYPE{105});
    EXPECT_EQ(db.ShopTable.Keys(), (std::vector<std::int32_t>{1, 2}));
    // The key is the shop tab and the value is the rows of that tab in order, so [1][1] is the
    // second row of tab 1.
    ASSERT_EQ(db.ShopTable[1].size(), 2u);
    EXPECT_EQ(db.ShopTable[1][1].PayValue, 280);
    EXPECT_EQ(db.ShopTable[2][0].LimitType, DB::Shop::LIMITTYPE::Week);
    ASSERT_EQ(db.ExpTable.size(), 3u);
    EXPECT_FLOAT_EQ(db.ExpTable[1].DropRate, 0.25f);
    EXPECT_EQ(db.CheerTable.Keys(), (std::vector<std::int32_t>{0, 1, 2}));
    EXPECT_EQ(db.CheerTable.Find(0)->Find(2)->PP, 18);
    EXPECT_EQ(db.DailyCheckTable.Find(2)->ItemMainType, DB::REWARD_TYPE::GoldShoes);
    EXPECT_EQ(db.DailyCheckSongTable.Find(1)->ItemSubType, "s002");
    EXPECT_EQ(db.ResourcePathTable.Find("icon_gold")->Path, "money_icon_goldshoes");
    ASSERT_EQ(db.LoadingTable.size(), 1u);
    EXPECT_EQ(db.LoadingTable[0].ImageNo, "loading1");
    EXPECT_TRUE(db.FilterTable.count("operator"));
    EXPECT_EQ(db.GetString("Finished Download"), "다운로드 완료");

    // Lists: the free song is patched, the locked one is fetched on demand; every line has an MD5.
    EXPECT_TRUE(db.PatchFileList.ContainsKey("s001_a"));
    EXPECT_FALSE(db.PatchFileList.ContainsKey("s002_a"));
    ASSERT_TRUE(db.ExceptionFileList.ContainsKey("s002_a"));
    // Checks each listed file as it lies unpacked in datas, so both the list and the archive that
    // delivered the file must be right. A download is compared with this same size and MD5.
    for (const auto& [name, data] : db.PatchFileList) {
        EXPECT_EQ(data.CheckSum, *engine::Md5HexOfFile(datas / name)) << name;
        EXPECT_EQ(data.FileSize, static_cast<std::int32_t>(fs::file_size(datas / name))) << name;
    }
    // The list reaches the client inside the archives as well, and must be the same bytes as the
    // published one.
    EXPECT_EQ(ReadText(datas / "patchfile.txt"), ReadText(out / "1/Android/Patch/patchfile.txt"));
    EXPECT_FALSE(fs::exists(datas / "s002_a"));

    // The on-demand song, downloaded and recorded.
    fs::copy_file(out / "1/Android/Patch/s002_a", datas / "s002_a");
    // The file alone does not make the song count as downloaded; it has to be recorded with the
    // Add call.
    EXPECT_FALSE(db.ContainsMyUnlockSongDownLoadList("s002"));
    db.AddMyUnlockSongDownLoadList("s002");
    EXPECT_TRUE(db.ContainsMyUnlockSongDownLoadList("s002"));
    EXPECT_EQ(db.MyUnlockSongDownLoadList.Find("s002")->size(), 10u);
}

TEST_F(ContentBuild, TheClientOpensEveryBundleTheBuilderWrites) {
    Build(kFixtures, out);
    InitialPatch();
    // The locked song is not part of the initial patch, so its bundle is put in place by hand.
    // Without this the load of s002 below would come back empty.
    fs::copy_file(out / "1/Android/Patch/s002_a", datas / "s002_a");
    // Bundle names depend on the tables: the preview group p2 of s002 is found only after they
    // have been read.
    ASSERT_TRUE(DBMgr::Ins().ReadTable());
    AssetBundleMgr mgr;

    content::Bundle song = mgr.LoadMusicBundle(Kind::Step, "s001");
    ASSERT_TRUE(song);
    EXPECT_TRUE(song->Contains("s001", content::AssetKind::Texture));
    EXPECT_TRUE(song->Contains("s001", content::AssetKind::AudioClip));
    // The JSON chart source: a random pair of divisions, a speed ramp, a stop and an item cell.
    auto bytes = song->LoadBytes("s8");
    ASSERT_TRUE(bytes.ok());
    ZEBMobileStepDLL::StepLoader loader;
    std::unique_ptr<ZEBMobileStepDLL::Step_t> chart;
    std::int32_t pitch = 0;
    std::vector<std::uint8_t> aux;
    // The loader fills chart, pitch and aux, and the calls below reuse the same variables, so each
    // load replaces the chart before it. Checks on a chart must come before the next Load.
    ASSERT_TRUE(loader.Load(*bytes, chart, pitch, aux, 0)) << loader.LastError().Describe();
    ASSERT_EQ(chart->nBlock, 4);
    EXPECT_EQ(chart->pBlock[1].DivSel, 0x81);
    ASSERT_EQ(chart->pBlock[1].nDiv, 2);
    EXPECT_FLOAT_EQ(chart->pBlock[1].pDiv[0]->Speed, 2.0f);
    EXPECT_FLOAT_EQ(chart->pBlock[1].pDiv[0]->msStart, 400.0f);  // after four lines of 100 ms
    EXPECT_EQ(chart->pBlock[1].pDiv[1]->bmFlags & 1, 1);
    EXPECT_EQ(chart->pBlock[2].pDiv[0]->msPerLine(), 0.0f);
    EXPECT_EQ(chart->pBlock[3].pDiv[0]->pLine[1]->slot(2)->dw, 0xC0070341u);
    // The user step charts.
    for (const char* name : {"s3", "d5"}) {
        auto step = song->LoadBytes(name);
        ASSERT_TRUE(step.ok()) << name;
        ASSERT_TRUE(loader.Load(*step, chart, pitch, aux, 0)) << name;
    }
    EXPECT_EQ(chart->nNote, 10);

    EXPECT_TRUE(mgr.LoadMusicBundle(Kind::V, "s002"));
    EXPECT_EQ(mgr.GetMusicBundleName(Kind::PV, "s002"), "p2");
    content::Bundle preview = mgr.LoadMusicBundle(Kind::PA, "s002");
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->Contains("s002", content::AssetKind::AudioClip));
    // The two songs show both outcomes: s002 has a preview group of its own, while s001 falls back
    // to the common group p.
    content::Bundle group = mgr.LoadMusicBundle(Kind::PV, "s001");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name(), "p");
    content::Bundle font = mgr.LoadMusicBundle(Kind::Font, "NanumGothicBold SDF");
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->Contains("NanumGothicBold SDF", content::AssetKind::Font));

    // Common bundles out of the expansion archive, asynchronously.
    ::test::SteppedWorld stepped;
    content::Bundle login;
    bool called = false;
    stepped.world().routines().Start(mgr.LoadAssetBundleAsync("Login", "Login", [&](content::Bundle b, const std::string&) {
        login = b;
        called = true;
    }));
    // The result of the wait is not used. After a timeout login is still empty, so the ASSERT on
    // it covers a late callback as well as a failed load.
    stepped.WaitUntil([&] { return called; }, std::chrono::milliseconds(5000));
    ASSERT_TRUE(login);
    // The whole text is compared, with its final line end, so the template must pass through the
    // build unchanged.
    EXPECT_EQ(*login->LoadText("Login", content::AssetKind::Template), "{\"name\": \"Login\", \"children\": []}\n");
    EXPECT_FALSE(mgr.LoadAssetBundle("nosuchpopup"));

    // Templates: added to a bundle of drawn art, and a bundle of templates only; one nests the other.
    engine::ComponentRegistry registry;
    // Component types have to be registered before a template is loaded, because the type names in
    // its JSON are looked up in this registry.
    engine::RegisterSceneComponents(registry);
    engine::RegisterRenderComponents(registry);
    // Gives nested templates a place to be found by name. It works on the registry above, which
    // must outlive it.
    engine::TemplateLibrary library(registry);
    content::Bundle stage = mgr.LoadAssetBundle("stage");
    ASSERT_TRUE(stage);
    // Each template is added to the library once it has loaded, so a later one can contain an
    // earlier one. Swapping names in this list can break the nested load.
    for (const char* name : {"ComboLabel", "LaneField"}) {
        auto loaded = content::LoadTemplate(*stage, name, registry, &library);
        ASSERT_TRUE(loaded.ok()) << loaded.error().message;
        ASSERT_TRUE(library.Add(name, *stage->LoadText(name, content::AssetKind::Template)).ok()) << name;
    }
    EXPECT_TRUE(stage->Contains("stage", content::AssetKind::Texture));  // the drawn atlas beside them
    content::Bundle songSelect = mgr.LoadAssetBundle("songselect");
    ASSERT_TRUE(songSelect);
    // Loaded without a library, unlike the two above: this template must stand on its own.
    auto card = content::LoadTemplate(*songSelect, "SongCard", registry);
    ASSERT_TRUE(card.ok()) << card.error().message;
    EXPECT_EQ(card->name(), "SongCard");
}

// Repeats with built files and the default opener what the manager's own tests show with loads
// finished by hand.
TEST_F(ContentBuild, BuiltBundlesShareAsyncWaitsFailCleanlyAndSurviveAllClearWhenKept) {
    Build(kFixtures, out);
    InitialPatch();
    ASSERT_TRUE(DBMgr::Ins().ReadTable());
    AssetBundleMgr mgr;
    ::test::SteppedWorld stepped;
    engine::RoutineRunner& runner = stepped.world().routines();
    std::vector<std::pair<std::string, content::Bundle>> calls;
    auto record = [&](const std::string& who) {
        // The callback runs after record has returned, so who is copied, while calls is held by
        // reference and must outlive the routines' use of it.
        return [&calls, who](content::Bundle b, const std::string&) { calls.emplace_back(who, b); };
    };
    // The picture and the charts of one song live in one bundle: one open serves both requests.
    runner.Start(mgr.LoadMusicBundleAsync(Kind::V, "s001", record("picture")));
    runner.Start(mgr.LoadMusicBundleAsync(Kind::Step, "s001", record("charts")));
    // The locked song has not been fetched: its load fails, and its caller still hears of it.
    runner.Start(mgr.LoadMusicBundleAsync(Kind::A, "s002", record("locked")));
    // Opens run on worker threads, so the wait ends at three calls or after five seconds. The
    // exact count is asserted next, which turns a missing callback into a failure.
    stepped.WaitUntil([&] { return calls.size() >= 3; }, std::chrono::milliseconds(5000));
    ASSERT_EQ(calls.size(), 3u);
    // Looks up bundles by request. The map loses the order of arrival, so the order check below
    // goes back to calls.
    std::map<std::string, content::Bundle> by(calls.begin(), calls.end());
    ASSERT_TRUE(by["picture"]);
    EXPECT_EQ(by["picture"], by["charts"]);
    EXPECT_FALSE(by["locked"]);
    // Compares positions in calls. The locked load is a separate open and may end at any moment:
    // locked, picture, charts gives 1 < 2 and still passes. Only the order of the two requests
    // that share a load is fixed.
    EXPECT_LT(std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.first == "picture"; }) - calls.begin(),
              std::find_if(calls.begin(), calls.end(), [](auto& c) { return c.first == "charts"; }) - calls.begin());
    EXPECT_FALSE(mgr.HasMusicBundle("s002_a"));

    content::Bundle login = mgr.LoadAssetBundle("login");
    ASSERT_TRUE(login);
    mgr.AllClear(login);
    EXPECT_TRUE(mgr.HasAssetBundle("login"));
    EXPECT_FALSE(mgr.HasMusicBundle("s001_a"));
    // The handle in the map keeps the object alive but not its contents: a bundle that AllClear
    // was not told to keep is unloaded even while someone holds it.
    EXPECT_TRUE(by["charts"]->unloaded());
    EXPECT_TRUE(login->LoadText("Login").ok());
}

TEST_F(ContentBuild, ALanguageWithoutATableOfItsOwnReadsEnglish) {
    Build(kFixtures, out);
    InitialPatch();
    auto& db = DBMgr::Ins();
    // Italian is a known language code, but the sources have no table for it, so the texts come
    // from the English one.
    db.set_languageCode(content::LanguageCode("it"));
    ASSERT_TRUE(db.ReadTable());
    EXPECT_EQ(db.GetString("Finished Download"), "Download finished");
    // A key that is missing from the table comes back as the text itself instead of an empty
    // string.
    EXPECT_EQ(db.GetString("Error.LackOfGoods"), "Error.LackOfGoods");
}

TEST_F(ContentBuild, TheBuildPlacesTheExpansionArchiveBesideTheProgram) {
    // rhythm_content_expansion_beside() put it there when this test was linked.
    AssetBundleMgr::SetExpansionArchive(content::DefaultExpansionArchive());
    AssetBundleMgr mgr;
    EXPECT_TRUE(mgr.LoadAssetBundle("pausepopup"));
}

TEST_F(ContentBuild, PreloadTablesAndServerTablesComeFromTheSameSources) {
    Build(kFixtures, out);
    // Compiled into this test from the fixture sources by rhythm_content_builtin_strings().
    content::RegisterBuiltinPreloads();
    ASSERT_TRUE(DBMgr::Ins().ReadPreload("kr"));
    EXPECT_EQ(DBMgr::Ins().GetString("Level{0}"), "레벨 {0}");
    // A language with no compiled table is refused, with no fall back to English as ReadTable has.
    EXPECT_FALSE(DBMgr::Ins().ReadPreload("th"));

    // The server tables lie directly in out, outside the numbered folder the client downloads
    // from.
    const auto server = engine::Json::parse(ReadText(out / "server-tables.json"));
    ASSERT_EQ(server["songs"].size(), 2u);
    EXPECT_EQ(server["songs"][1]["ID"], "s002");
    // Enum values are written as numbers: the GoldShoes lock that the client reads for s002 stands
    // here as 1. Step modes, in contrast, are keys by name, as in Single below.
    EXPECT_EQ(server["songs"][1]["LockType"], 1);
    EXPECT_EQ(server["songs"][0]["Levels"]["Single"], engine::Json::array({3, 8}));
    // The server gets one flat list of quests, where the client groups them by kind and family.
    EXPECT_EQ(server["quests"].size(), 4u);
    EXPECT_EQ(server["shop"][0]["Tab"], 1);
    EXPECT_EQ(server["cheers"][0]["Rows"][1]["Count"], 2);
    EXPECT_EQ(server["attendance"]["CheckSong"][0]["ItemSubType"], "s002");
    EXPECT_EQ(server["filter"], engine::Json::array({"admin", "operator", "gm"}));
}

// Two separate promises: a repeated build into the same folder does no work, and a build from
// nothing elsewhere gives identical bytes.
TEST_F(ContentBuild, BuildsAreReproducibleAndASecondBuildMakesNothing) {
    const auto first = Build(kFixtures, out);
    EXPECT_GT(first.made, 10);
    const auto again = Build(kFixtures, out);
    // Nothing is made and nothing is written, and the unchanged count must equal the first build's
    // made count, so no output is skipped without being accounted for.
    EXPECT_EQ(again.made, 0);
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.unchanged, first.made);
    Build(kFixtures, temp / "elsewhere");
    // The trees include the builder's state file, so neither it nor the content may depend on the
    // output folder or on the time of the build.
    EXPECT_EQ(Tree(out), Tree(temp / "elsewhere"));
}

TEST_F(ContentBuild, ABuildForANewContentFolderLeavesThePublishedOneAlone) {
    Build(kFixtures, out);
    const auto published = Tree(out / "1");
    // Filled in by hand because the Build helper has no way to set cdnIndex.
    rhythm_content::BuildOptions options;
    options.assets = kFixtures;
    options.out = out;
    options.cdnIndex = 2;
    ASSERT_TRUE(rhythm_content::BuildContent(options).ok());
    EXPECT_EQ(Tree(out / "1"), published);
    // The two lists are equal byte for byte, so a patch list must not mention the folder it is
    // published in.
    EXPECT_EQ(ReadText(out / "2/Android/Patch/patchfile.txt"), ReadText(out / "1/Android/Patch/patchfile.txt"));
    // Back to folder 1: all of it is still there; only the server tables name the folder in their version.
    EXPECT_EQ(Build(kFixtures, out).made, 1);
}

TEST_F(ContentBuild, AChangedChartRebuildsItsSongAndTheListsOnly) {
    const fs::path assets = temp / "assets";
    fs::copy(kFixtures, assets, fs::copy_options::recursive);
    Build(assets, out);
    // Read before the change, since the next build overwrites the file.
    const auto before = content::ReadFileList(out / "1/Android/Patch/patchfile.txt");
    // Moves one note by one column in the first matching row. The length of the file stays the
    // same, so the builder has to notice the change by content.
    Replace(assets / "songs/s001/charts/s3.step", "....X", "...X.");
    const auto report = Build(assets, out);
    // The song bundle, the patch list, the one archive and the archive list.
    EXPECT_EQ(report.made, 4);
    const auto after = content::ReadFileList(out / "1/Android/Patch/patchfile.txt");
    for (const auto& [name, data] : after) {
        // The index marks a file's content in the list: it must change for the rebuilt bundle and
        // stay put for the others, or clients would fetch files that did not change. The edit adds
        // no files, so each name is also found in before.
        if (name == "s001_a") EXPECT_NE(data.index, before.Find(name)->index);
        else EXPECT_EQ(data.index, before.Find(name)->index) << name;
    }

    // A removed song takes its bundle with it.
    fs::remove_all(assets / "songs/s002");
    // Quests and attendance give s002 as a reward, and the build rejects a reward that names no
    // song. Both are switched to another reward so that the removal itself is what gets tested.
    Replace(assets / "tables/quests.json", "\"RewardMainType\": \"Music\", \"RewardSubType\": \"s002\"", "\"RewardMainType\": \"PP\"");
    Replace(assets / "tables/attendance_songs.json", "\"ItemMainType\": \"Music\", \"ItemSubType\": \"s002\"", "\"ItemMainType\": \"PP\"");
    const auto removal = Build(assets, out);
    EXPECT_GE(removal.removed, 2);  // s002_a and the preview group p2
    EXPECT_FALSE(fs::exists(out / "1/Android/Patch/s002_a"));
    // The locked song was the only on-demand one, so without it this list is left empty.
    EXPECT_EQ(ReadText(out / "1/Android/Patch/exceptionfile.txt"), "");
}

TEST_F(ContentBuild, AChangedOrAddedTemplateRemakesTheExpansionArchiveOnly) {
    const fs::path assets = temp / "assets";
    fs::copy(kFixtures, assets, fs::copy_options::recursive);
    Build(assets, out);
    // Covers the whole output, so the test can prove that the two changes below touch nothing but
    // the archive.
    const auto before = Tree(out);
    Replace(assets / "templates/stage/ComboLabel.json", "[0, 120]", "[0, 140]");
    // One thing made: the expansion archive. Templates do not appear in the patch lists, so those
    // stay as they were.
    EXPECT_EQ(Build(assets, out).made, 1);
    // A template moved to another bundle keeps its bytes; only its path says where it goes.
    fs::create_directories(assets / "templates/ingame");
    fs::rename(assets / "templates/songselect/SongCard.json", assets / "templates/ingame/SongCard.json");
    EXPECT_EQ(Build(assets, out).made, 1);
    const auto after = Tree(out);
    for (const auto& [name, md5] : after) {
        // The archive is meant to differ, and the state file records the sources, so it changes
        // with them. For the rest, at() throws if a file has appeared that was not there before.
        if (name == "expansion.zip" || name == ".rhythm-content-state.json") continue;
        EXPECT_EQ(md5, before.at(name)) << name;
    }
    EXPECT_NE(after.at("expansion.zip"), before.at("expansion.zip"));
    auto names = engine::ExtractZip(out / "expansion.zip", temp / "expansion");
    ASSERT_TRUE(names.ok()) << names.error().message;
    EXPECT_EQ(std::count(names->begin(), names->end(), "assets/ingame_c"), 1);
    // SongCard was the only file in songselect, so once it has moved the bundle must disappear
    // rather than stay behind empty.
    EXPECT_EQ(std::count(names->begin(), names->end(), "assets/songselect_c"), 0);
}

TEST_F(ContentBuild, BadTemplatesFailNamingTheFileAndTheJsonPath) {
    // Most cases overwrite this existing template; the others add a file at a path that is wrong
    // in itself.
    const char* lane = "templates/stage/LaneField.json";
    const struct {
        const char* name;
        const char* file;
        const char* text;
        const char* message;
    } cases[] = {
        {"JSON syntax", lane, "{\"name\": \"LaneField\",\n \"children\": [}", "templates/stage/LaneField.json: line 2"},
        {"not an object", lane, "[1, 2]", "templates/stage/LaneField.json: a template is a JSON object"},
        {"unknown key deep down", lane, "{\"children\": [{}, {\"children\": [{\"colour\": 1}]}]}",
         "templates/stage/LaneField.json: children[1].children[0].colour: unknown key"},
        {"component without a type", lane, "{\"children\": [{}, {}, {\"components\": [{\"type\": \"SpriteRenderer\"}, {\"sprite\": \"x\"}]}]}",
         "templates/stage/LaneField.json: children[2].components[1]: a component needs \"type\""},
        {"component not an object", lane, "{\"components\": [\"SpriteRenderer\"]}",
         "templates/stage/LaneField.json: components[0]: expected a component object"},
        {"position of one number", lane, "{\"position\": [1]}", "templates/stage/LaneField.json: position: expected [x, y] or [x, y, z]"},
        {"scale as text", lane, "{\"children\": [{\"scale\": \"2\"}]}", "templates/stage/LaneField.json: children[0].scale: expected [x, y]"},
        {"active as a number", lane, "{\"active\": 1}", "templates/stage/LaneField.json: active: expected true or false"},
        {"layer out of range", lane, "{\"layer\": 32}", "templates/stage/LaneField.json: layer: expected a layer name or a number 0..31"},
        {"name as a number", lane, "{\"name\": 3}", "templates/stage/LaneField.json: name: expected a text"},
        {"children not a list", lane, "{\"children\": {}}", "templates/stage/LaneField.json: children: expected a list"},
        {"instance with components", lane, "{\"children\": [{\"template\": \"ComboLabel\", \"components\": []}]}",
         "templates/stage/LaneField.json: children[0]: an instance of another template cannot add components or children"},
        {"upper-case bundle", "templates/Stage/Card.json", "{}", "templates/Stage: a common bundle's folder name may hold only a-z 0-9 _"},
        {"file outside a bundle", "templates/Card.json", "{}", "templates/Card.json: templates are templates/<bundle>/<Asset>.json"},
        {"folder below a bundle", "templates/stage/more/Card.json", "{}", "templates/stage/more: templates are templates/<bundle>/<Asset>.json"},
        {"not a .json file", "templates/stage/Card.txt", "{}", "templates/stage/Card.txt: a template is a .json file"},
        {"the name of a drawn atlas", "templates/stage/stage.json", "{}", "templates/stage/stage.json: the artwork also draws stage/stage.json"},
        {"the name of a folder's file", "templates/login/Login.json", "{}",
         "templates/login/Login.json: common/login/Login.json already gives login/Login.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, so one bad file cannot cause the error expected of the next.
        content_test::TempFolder folder;
        fs::copy(kFixtures, folder / "assets", fs::copy_options::recursive);
        folder.Write(std::string("assets/") + c.file, c.text);
        std::string error;
        // Passing error makes the failure an expected one. If the build wrongly succeeds, error is
        // empty and the search below fails the case.
        Build(folder / "assets", folder / "out", &error);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Sources must be checked before any output is written, so a failed build leaves no
        // half-made content behind.
        EXPECT_FALSE(fs::exists(folder / "out/expansion.zip")) << "a failed build wrote content";
    }
}

TEST_F(ContentBuild, SourcesWithoutCommonBundlesGiveOnlyTheDrawnBundles) {
    const fs::path assets = temp / "assets";
    fs::copy(kFixtures, assets, fs::copy_options::recursive);
    // Both folders go, since either one can put files into a common bundle. What is left in the
    // archive is the art the tool draws itself.
    fs::remove_all(assets / "common");
    fs::remove_all(assets / "templates");
    Build(assets, out);
    auto names = engine::ExtractZip(out / "expansion.zip", temp / "expansion");
    ASSERT_TRUE(names.ok()) << names.error().message;
    // The expected names come from the tool's own plan, so the test needs no change when drawn art
    // is added.
    auto drawn = rhythm_content::PlannedCommonArt();
    ASSERT_TRUE(drawn.ok());
    // A set, because several planned files can belong to one bundle, which is a single archive
    // entry. The comparison also ignores the order of entries.
    std::set<std::string> expected;
    for (const auto& file : *drawn) expected.insert("assets/" + file.bundle + "_c");
    EXPECT_EQ(std::set<std::string>(names->begin(), names->end()), expected);
}

TEST_F(ContentBuild, BadSourcesFailNamingTheFileAndThePlace) {
    // Each case swaps one text in a good source. Indexes in messages count from 0 and characters
    // from 1: for ".Q..." in the second row the message says rows[1] and character 'Q' at 2, and
    // in [3, 8, 12] the level 12 is Single[2]. Chart text files give a line number after the name
    // instead.
    const struct {
        const char* name;
        const char* file;
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"unknown lock type", "songs/s001/song.json", "\"LockType\": \"None\"", "\"LockType\": \"Golden\"",
         "songs/s001/song.json.LockType: unknown name \"Golden\" (one of None, GoldShoes"},
        {"character outside the table", "songs/s001/charts/s3.step", "X....\n.M", "X..Z.\n.M", "songs/s001/charts/s3.step:5: "},
        {"bad row in a JSON chart", "songs/s001/charts/s8.chart.json", "\".X...\"", "\".Q...\"",
         "songs/s001/charts/s8.chart.json: blocks[0].divisions[0].rows[1]: character 'Q' at 2"},
        {"level without a chart", "songs/s001/song.json", "[3, 8]", "[3, 8, 12]",
         "songs/s001/song.json.Levels.Single[2]: level 12 has no chart file charts/s12.step"},
        {"missing picture", "songs/s002/song.json", "\"music\": \"music.wav\"", "\"music\": \"music.wav\", \"jacket\": \"cover.png\"",
         "songs/s002/song.json.jacket: no file \"cover.png\" in the song folder"},
        {"paid song without a price", "songs/s002/song.json", "\"LockValue\": 30", "\"LockValue\": 0", "songs/s002/song.json.LockValue"},
        {"misspelt field", "songs/s001/song.json", "\"Bpm\"", "\"BPM\"", "songs/s001/song.json.BPM: no such field"},
        {"JSON syntax", "tables/exp.json", "\"DropRate\": 0.5}", "\"DropRate\": 0.5", "tables/exp.json: line 3"},
        {"quest families out of order", "tables/quests.json", "\"ID\": 2, \"Family\": 2", "\"ID\": 2, \"Family\": 3",
         "tables/quests.json: Daily family 3: the families of a kind must be 1, 2, 3"},
        {"a price in experience", "tables/shop.json", "\"PayType\": \"GoldShoes\"", "\"PayType\": \"Exp\"",
         "tables/shop.json: row ID 2.PayType: only GoldShoes, Shoes, RainbowShoes or PP can pay"},
        {"a score that is not there", "songs/s001/song.json", "\"music\": \"music.wav\"", "\"score\": \"tune.abc\"",
         "songs/s001/song.json.score: no file \"tune.abc\" in the song folder"},
        {"reward naming no song", "tables/attendance_songs.json", "\"s002\"", "\"s999\"", "no song \"s999\""},
        {"escaping file name", "songs/s001/song.json", "\"music\": \"music.wav\"", "\"music\": \"../s002/music.wav\"",
         "songs/s001/song.json.music: \"../s002/music.wav\" is not a plain file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        content_test::TempFolder folder;
        fs::copy(kFixtures, folder / "assets", fs::copy_options::recursive);
        // Replace fails the test if from is no longer in the fixture, so a case cannot pass
        // without having changed its file.
        Replace(folder / "assets" / c.file, c.from, c.to);
        std::string error;
        Build(folder / "assets", folder / "out", &error);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // The numbered folder as a whole must be absent, which covers bundles, lists and archives
        // at once.
        EXPECT_FALSE(fs::exists(folder / "out/1")) << "a failed build wrote content";
    }

    // For changes the table above cannot express, such as copying or deleting a file, so the
    // change is a function that gets the copied assets folder.
    struct FileCase {
        const char* name;
        std::function<void(const fs::path&)> change;
        const char* message;
    };
    // The copies keep valid content and get a bad name: s9.step is a good chart, but song.json
    // lists no level 9. The doubled key is put in right after the first brace of en.json, since a
    // plain JSON reader may silently keep just one of the two texts.
    const FileCase fileCases[] = {
        {"unknown quest kind", [](const fs::path& a) { Replace(a / "tables/quests.json", "\"Kind\": \"Daily\"", "\"Kind\": \"Dayly\""); },
         "tables/quests.json: [0].Kind: unknown name \"Dayly\""},
        {"not a language code", [](const fs::path& a) { fs::copy_file(a / "strings/kr.json", a / "strings/xx.json"); },
         "strings/xx.json: \"xx\" is not a language code"},
        {"a text given twice", [](const fs::path& a) { Replace(a / "strings/en.json", "{", "{\n  \"Twice\": \"one\", \"Twice\": \"two\","); },
         "strings/en.json: the key \"Twice\" is given twice in one object"},
        {"chart without a level", [](const fs::path& a) { fs::copy_file(a / "songs/s001/charts/s3.step", a / "songs/s001/charts/s9.step"); },
         "songs/s001/charts/s9.step: no level of song.json lists this chart"},
        {"picture deleted", [](const fs::path& a) { fs::remove(a / "songs/s001/jacket.png"); },
         "songs/s001/song.json.jacket: no file \"jacket.png\""},
        {"single chart in double mode", [](const fs::path& a) { Replace(a / "songs/s001/charts/s3.step", ":Mode=S", ":Mode=D"); },
         "songs/s001/charts/s3.step:"},
    };
    for (const auto& c : fileCases) {
        SCOPED_TRACE(c.name);
        content_test::TempFolder folder;
        fs::copy(kFixtures, folder / "assets", fs::copy_options::recursive);
        // Works on this case's own copy, never on the shared fixtures, so deleting the picture
        // here does not affect other cases.
        c.change(folder / "assets");
        std::string error;
        Build(folder / "assets", folder / "out", &error);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

}  // namespace
