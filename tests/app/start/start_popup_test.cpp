// The start popup's template in a small host with a stand-in selection screen: opened on a demo
// song, driven by taps and keys at its object paths, started (or refused on a damaged bundle and
// repaired by the re-download), and photographed in a landscape and a portrait window; the pictures
// are written to the working folder for a look.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/frame/frame_components.h"
#include "app/popup/popup_components.h"
#include "app/program/bundle_content.h"
#include "app/start/start_components.h"
#include "app/start/start_popup_host.h"
#include "app/start/ui_level_select.h"
#include "app/start/ui_start_popup.h"
#include "app/widgets/widget_components.h"
#include "chart/memory_preference_store.h"
#include "content/asset_bundle_mgr.h"
#include "content/bundle_opener.h"
#include "content/db_mgr.h"
#include "engine/render/host.h"
#include "engine/render/image.h"
#include "engine/render/input_script_player.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_components.h"
#include "online/game/game_mgr.h"
#include "stage/stage_components.h"
#include "tests/app/start/temp_folder.h"
#include "tests/support/template_host.h"

#ifndef RHYTHM_SCREEN_CONTENT
#error "RHYTHM_SCREEN_CONTENT names the built demo content"
#endif

namespace app::test {
namespace {

namespace fs = std::filesystem;

using ::test::ReadText;

// What the selection screen does for the popup, recorded.
struct FakeScreen : StartPopupHost {
    // The popup writes its choice here through CurrentInfo(), and the record outlives a close.
    // That is how a reopened popup finds the chart position chosen before.
    Data::PlaySong current;
    std::string channelIcon = "channel_icon_shoe";  // the ring's channel, as the screen names it
    int stops = 0, locks = 0, starts = 0, notices = 0;
    std::vector<UIBasePopup*> opened;
    // One entry for each call, in call order, so {true, false} proves the waiting popup was shown
    // first and then taken away.
    std::vector<bool> waiting;
    std::vector<std::string> errors;
    std::string downloadSong;
    // Kept instead of being run, so the test plays the download itself and can change the bundle
    // on disk between the two calls.
    DoneCallback finished, confirm;

    Data::PlaySong& CurrentInfo() override { return current; }
    std::string RingChannelIcon() const override { return channelIcon; }
    void StopMoveScroll() override { ++stops; }
    void UpdateLock() override { ++locks; }
    void AddOpenList(UIBasePopup& popup) override { opened.push_back(&popup); }
    // The progress callback has no name and is dropped; only the song's ID and the two callbacks a
    // test calls later are kept.
    void OpenUnLockMusicDownLoadPopup(const DB::Song& song, ProgressCallback, DoneCallback onFinished,
                                      DoneCallback onConfirm) override {
        downloadSong = song.ID;
        finished = std::move(onFinished);
        confirm = std::move(onConfirm);
    }
    void OpenSongFileErrorNotice() override { ++notices; }
    void SetWaitingPopup(bool shown) override { waiting.push_back(shown); }
    void OpenErrorPopup(const std::string& text) override { errors.push_back(text); }
    void SendPKStartGame() override { ++starts; }
};

const fs::path kDemoData = fs::path(RHYTHM_SCREEN_CONTENT) / "1" / "Android" / "Patch";

// The demo content's data folder, with the music bundle of s002 damaged (cut short).
struct DataFolder {
    TempFolder temp;
    // Links stand in for copies of the demo content. s002_a is left out of the loop because
    // Damage() writes it as a real file; writing through a link would cut the built content
    // itself.
    DataFolder() {
        for (const auto& entry : fs::directory_iterator(kDemoData))
            if (entry.path().filename() != "s002_a") fs::create_symlink(entry.path(), temp.path() / entry.path().filename());
        Damage();
    }
    // The old entry must go first: after a Repair() it is a link, and the stream would follow it
    // into the built content. Half the bytes are kept, rounded down, so 1001 bytes become 500. The
    // temporary stream closes at the end of its statement, which puts the bytes on disk before
    // anyone reads them.
    void Damage() {
        fs::remove(temp.path() / "s002_a");
        const std::string bytes = ReadText((kDemoData / "s002_a").string());
        std::ofstream(temp.path() / "s002_a", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    }
    // The damaged file is removed first because create_symlink throws when the path is already
    // taken. Afterwards the name leads to the whole bundle, whose checksum matches again.
    void Repair() {
        fs::remove(temp.path() / "s002_a");
        fs::create_symlink(kDemoData / "s002_a", temp.path() / "s002_a");
    }
};

// A load that is finished from the start: the opener below fills in the bundle before handing the
// load out, so nobody has to wait frames for it.
struct Opened : content::BundleLoad {
    content::Bundle bundle;
    bool IsDone() const override { return true; }
    float Progress() const override { return 1; }
    content::Bundle Result() override { return bundle; }
};

// A window with the UI camera, the event system and the popup nested as the screen nests it.
struct PopupScene {
    // Declared first and so destroyed last: the bundle manager and the host, which read from this
    // folder, are gone before it is.
    DataFolder data;
    std::unique_ptr<content::AssetBundleMgr> bundles;
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::Host> host;
    Utility::MemoryPreferenceStore prefs;
    engine::GameObject* holder = nullptr;
    online::GameMgr* game = nullptr;
    engine::GameObject* root = nullptr;
    UIStartPopup* popup = nullptr;
    FakeScreen screen;

    // Builds the scene in dependency order: content, texts, component types, host, templates,
    // objects. Google Test's fatal ASSERT macros cannot be used in a constructor, so failures are
    // recorded with EXPECT and the later ones return early. That leaves popup null, which is why
    // the tests begin with ASSERT_NE(s.popup, nullptr).
    PopupScene(int width, int height) {
        // Both paths are static settings of the manager, so a new scene has to set them again;
        // otherwise it would go on using the folder of the scene before it.
        content::AssetBundleMgr::SetExpansionArchive(fs::path(RHYTHM_SCREEN_CONTENT) / "expansion.zip");
        content::AssetBundleMgr::SetDatasPath(data.temp.path());
        bundles = std::make_unique<content::AssetBundleMgr>([](const std::string& path, const std::string& name) {
            auto load = std::make_shared<Opened>();
            load->bundle = content::OpenBundleAt(path, name);
            return load;
        });
        // The database is reached through one shared instance. Releasing it makes this scene read
        // its own data folder afresh, even when an earlier scene in the same process has filled
        // it.
        content::DBMgr::Release();
        auto& db = content::DBMgr::Ins();
        const auto read = db.ReadFromDataFolder();
        EXPECT_TRUE(read.ok()) << read.error().message;
        // The texts of this checkout, over those the demo content was built with.
        const auto table = engine::Json::parse(ReadText(std::string(RHYTHM_ASSETS_DIR) + "/strings/en.json"));
        // Only string values are taken over. A key found in both tables ends with this checkout's
        // text; keys missing here keep the text from the demo content.
        for (const auto& [key, value] : table.items())
            if (value.is_string()) db.mStringTable.Set(key, value.get<std::string>());

        // The templates below name their components by type, such as "Camera", so the types have
        // to be registered before anything is instantiated.
        engine::RegisterEngineComponents(registry);
        stage::RegisterStageComponents(registry);
        RegisterFrameComponents(registry);
        RegisterPopupComponents(registry);
        RegisterWidgetComponents(registry);
        RegisterStartComponents(registry);
        auto created = ::test::MakeTemplateHost(width, height, registry);
        EXPECT_TRUE(created.ok()) << created.error().message;
        if (!created.ok()) return;
        host = std::move(*created);

        auto ui = bundles->LoadAssetBundle("ui");
        EXPECT_TRUE(ui) << "the demo content has no ui bundle";
        if (ui) {
            EXPECT_EQ(AddAllAtlases(*ui, host->sprites()), std::vector<std::string>{});
        }

        // The game state sits on an object of its own outside the Screen tree. Destroying root
        // therefore leaves it alive, and the destructor has to destroy holder separately.
        game = &::test::AddGameState(host->world(), &prefs);
        holder = &game->gameObject();

        // Added before "Screen", which nests it by this name. The name also becomes the object's
        // name in the tree and so the start of the paths used in Find() and Tap().
        auto added = host->templates().AddFile("StartPopup", std::string(RHYTHM_ASSETS_DIR) + "/templates/select/StartPopup.json");
        EXPECT_TRUE(added.ok()) << added.error().message;
        auto scene = host->templates().Add("Screen", R"({ "name": "Screen",
            "components": [ { "type": "UiEventSystem" } ],
            "children": [
              { "name": "UICamera", "position": [0, 0, -100],
                "components": [ { "type": "Camera", "design_height": 1080, "design_min_width": 1080,
                                  "clear": true, "clear_color": [0.12, 0.13, 0.18, 1] } ] },
              { "name": "Backdrop", "position": [0, 0, 0],
                "components": [ { "type": "SpriteRenderer", "size": [4000, 4000], "color": [0.2, 0.3, 0.45, 1], "order": -20 } ] },
              { "template": "StartPopup" } ] })");
        EXPECT_TRUE(scene.ok()) << scene.error().message;
        auto made = host->templates().Find("Screen")->Instantiate(host->world());
        EXPECT_TRUE(made.ok()) << made.error().message;
        if (!made.ok()) return;
        root = *made;
        popup = root->Find("StartPopup")->GetComponent<UIStartPopup>();
        // Set before the first frames run, so the popup already knows its screen when it is first
        // updated. The pointer is to a member of this scene, which therefore has to outlive the
        // popup.
        popup->host = &screen;
        host->RunFrames(2);
    }
    // The members screen and prefs are destroyed before host, because they are declared after it,
    // yet the popup and the game state point at them. So the objects are destroyed here, while
    // both still exist, and one more frame runs to finish what the destroy calls left pending.
    // Host is null when its creation failed, and root is null when a test has destroyed the tree
    // itself.
    ~PopupScene() {
        if (host) {
            if (root) host->world().Destroy(root);
            if (holder) host->world().Destroy(holder);
            host->RunFrames(1);
        }
        content::DBMgr::Release();
    }

    // An unknown id records a failure and yields an empty song instead of a null reference. The
    // empty one is static so that the returned reference stays valid; callers can tell it by its
    // empty ID.
    const DB::Song& Song(const std::string& id) {
        const DB::Song* song = content::DBMgr::Ins().SongTable.Find(id);
        EXPECT_NE(song, nullptr) << id;
        static const DB::Song none;
        return song ? *song : none;
    }
    // The frames after the call let the popup's objects update before a test reads labels or taps.
    // Opening again without closing is allowed, and the chart test uses it.
    void Open(const std::string& id) {
        popup->Open(Song(id));
        host->RunFrames(3);
    }
    // Also reaches inactive objects, which the activeSelf() checks rely on. Returns null for an
    // unknown path.
    engine::GameObject* Find(const std::string& path) { return root->Find("StartPopup/" + path); }
    // A missing object or label gives a marker with the path in it, so a comparison fails with a
    // readable message instead of a crash.
    std::string Text(const std::string& path) {
        auto* object = Find(path);
        auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
        return label ? label->text() : "<no label " + path + ">";
    }
    // A missing object or button counts as not pressed.
    bool Pressed(const std::string& path) {
        auto* object = Find(path);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        return button && button->IsPressed();
    }

    // A finger's tap on the object, where a player would put it; fails when something else takes it.
    ::testing::AssertionResult Tap(const std::string& path) {
        const std::string full = "Screen/StartPopup/" + path;
        engine::GameObject* object = root->Find("StartPopup/" + path);
        if (!object) return ::testing::AssertionFailure() << "no object " << full;
        // The point is looked up in the whole world, so the path starts at "Screen", while Find()
        // starts below root.
        const auto point = engine::ClickPointOf(host->world(), full);
        if (!point) return ::testing::AssertionFailure() << full << ": " << point.error().message;
        // The hit test asks what would take the tap before any event is queued, so a covered
        // button is reported by the name of what covers it and no other widget gets pressed by
        // mistake.
        const auto hit = engine::UiEventSystem::HitTest(host->world(), *point);
        if (!hit.widget) return ::testing::AssertionFailure() << full << ": nothing takes a tap there";
        engine::GameObject* taker = &hit.widget->gameObject();
        // A child of the wanted object may take the tap, since it is part of the same control.
        // Anything else lies over it.
        if (taker != object && !taker->IsChildOf(*object))
            return ::testing::AssertionFailure() << full << ": covered by " << taker->name();
        engine::InputEvent e;
        e.type = engine::InputEventType::kTouchDown;
        e.touch_id = 7;
        e.position = *point;
        e.time = host->now();
        host->QueueInput(e);
        // The same event is reused, so the release keeps the touch id and the position; those make
        // the pair a tap and not a drag or a second finger. It is dated a sixtieth of a second
        // after the press.
        e.type = engine::InputEventType::kTouchUp;
        e.time = host->now() + 1.0 / 60;
        host->QueueInput(e);
        host->RunFrames(3);
        return ::testing::AssertionSuccess();
    }
    // Press and release are dated like a tap's, but no target is checked: who answers the key is
    // up to the event system and the popup.
    void Key(int key) {
        engine::InputEvent e;
        e.type = engine::InputEventType::kKeyDown;
        e.key = key;
        e.time = host->now();
        host->QueueInput(e);
        e.type = engine::InputEventType::kKeyUp;
        e.time = host->now() + 1.0 / 60;
        host->QueueInput(e);
        host->RunFrames(3);
    }
};

// One long session on a single popup. Later checks build on earlier taps: the speed, the two
// active functions and the chosen chart are carried on to the end, so moving or removing a step
// changes what the following ones must expect.
TEST(StartPopup, ChoicesByTapStartThePlayAndKeysStartAndClose) {
    PopupScene s(1280, 720);
    ASSERT_NE(s.popup, nullptr);
    EXPECT_FALSE(s.popup->IsOpen());
    const DB::Song& song = s.Song("s001");
    ASSERT_FALSE(song.ID.empty());
    s.Open("s001");

    EXPECT_TRUE(s.popup->IsOpen());
    EXPECT_EQ(s.screen.stops, 1);
    ASSERT_EQ(s.screen.opened.size(), 1u);
    EXPECT_EQ(s.screen.opened[0], s.popup);
    EXPECT_EQ(s.screen.current.Index, "s001");
    EXPECT_EQ(s.Text("Frame/Title"), song.TitleEng);
    EXPECT_EQ(s.Text("Frame/BPM"), "BPM " + song.Bpm);
    EXPECT_EQ(s.Find("Frame/Channel")->GetComponent<engine::SpriteRenderer>()->sprite(), "channel_icon_shoe");
    EXPECT_FALSE(s.popup->IntegrityEnabled()) << "the demo bundle of s001 matches the patch list";
    // The picture arrives some frames after opening, so the frames run until the texture is there,
    // up to the limit of 5.
    ASSERT_TRUE(s.host->RunUntil([&] { return s.Find("Frame/Picture")->GetComponent<engine::SpriteRenderer>()->texture() != nullptr; }, 5))
        << "the song picture never arrived";

    // Speed.
    Data::PlaySetting& setting = s.game->PlaySettingInfo;
    // The preference store is new and empty, so this is the default speed.
    EXPECT_EQ(s.Text("Frame/Speed/Value"), "300");
    ASSERT_TRUE(s.Tap("Frame/Speed/Plus10"));
    EXPECT_EQ(s.Text("Frame/Speed/Value"), "310");
    ASSERT_TRUE(s.Tap("Frame/Speed/Minus100"));
    // 310 - 100 would be 210, below the lowest speed, so it stops at 300. The next two taps give
    // 300 + 100 + 1 = 401.
    EXPECT_EQ(setting.Speed(), 300);
    ASSERT_TRUE(s.Tap("Frame/Speed/Plus100"));
    ASSERT_TRUE(s.Tap("Frame/Speed/Plus1"));
    EXPECT_EQ(s.Text("Frame/Speed/Value"), "401");
    EXPECT_EQ(s.prefs.GetInt("PS_Speed", 0), 401);

    // Note skin and sound: one button pressed, the chosen icon follows.
    ASSERT_TRUE(s.Tap("Frame/Skins/Skin3"));
    // Buttons are numbered from 1 and the stored value from 0: Skin3 stores 2 and the chosen icon
    // shows 3. The sounds below work the same way.
    EXPECT_EQ(setting.NoteSkin(), 2);
    EXPECT_TRUE(s.Pressed("Frame/Skins/Skin3"));
    EXPECT_FALSE(s.Pressed("Frame/Skins/Skin1"));
    EXPECT_EQ(s.Text("Frame/Skins/ChosenSkin/Text"), "3");
    ASSERT_TRUE(s.Tap("Frame/Sounds/Sound5"));
    EXPECT_EQ(setting.NoteSound(), 4);
    EXPECT_EQ(s.Text("Frame/Sounds/ChosenSound/Text"), "5");

    // Functions: captions in the ticker, the bits stored.
    ASSERT_TRUE(s.Tap("Frame/Functions/Function1"));
    ASSERT_TRUE(s.Tap("Frame/Functions/Function3"));
    ASSERT_TRUE(s.Tap("Frame/Functions/Function1"));
    // Function1 went on and off again and Function3 stayed on. Only bit 2 is left, which is 4,
    // stored as text.
    EXPECT_EQ(s.popup->functionTextList(), std::vector<std::string>{"Sparkle"});
    EXPECT_EQ(s.prefs.GetString("PS_Function", ""), "4");
    EXPECT_TRUE(s.Pressed("Frame/Functions/Function3"));
    EXPECT_FALSE(s.Pressed("Frame/Functions/Function1"));
    EXPECT_EQ(s.Text("Frame/Ticker/Line0"), "Sparkle");
    const float before = s.Find("Frame/Ticker/Line0")->transform().localPosition().x;
    // The ticker moves 100 units to the left in a second, so half a second is 50 units. The x
    // value falls unless the label passes -110 in that time and jumps back to the right.
    s.host->Advance(0.5);
    EXPECT_LT(s.Find("Frame/Ticker/Line0")->transform().localPosition().x, before) << "the ticker stands still";
    ASSERT_TRUE(s.Tap("Frame/Functions/Function1"));
    // While the popup is open, captions stand in the order they were turned on, so Reverse comes
    // last here although its button is the first.
    EXPECT_EQ(s.popup->functionTextList(), (std::vector<std::string>{"Sparkle", "Reverse"}));

    // Charts: the demo song's charts, the second one chosen by tap.
    auto* chooser = s.Find("Frame/Charts")->GetComponent<UILevelSelect>();
    // The next tap needs a second chart, so the test stops here if the demo song has only one.
    ASSERT_GE(chooser->chartCount(), 2);
    EXPECT_EQ(chooser->scrolls(), chooser->chartCount() > 5);
    ASSERT_TRUE(s.Tap("Frame/Charts/Item1"));
    EXPECT_EQ(s.screen.current.LevelListIndex, 1);
    EXPECT_TRUE(s.Pressed("Frame/Charts/Item1"));
    EXPECT_FALSE(s.Pressed("Frame/Charts/Item0"));
    EXPECT_EQ(s.Text("Frame/Charts/Item1/Level").size(), 2u);
    // The row has a fixed set of item objects. Those past the last chart are switched off, not
    // removed, so Find() still returns them.
    EXPECT_FALSE(s.Find("Frame/Charts/Item9")->activeSelf());
    {
        // Seven charts: the row scrolls and shows them all.
        DB::Song many = song;
        // Levels is a shared pointer, so the copied song still shares its map with the song table.
        // A new map keeps the edits below out of the table.
        many.Levels = std::make_shared<DB::Song::LevelMap>();
        (*many.Levels)[DB::Song::STEP::Single] = {1, 2, 3, 4};
        (*many.Levels)[DB::Song::STEP::Double] = {5, 6, 7};
        // Singles come before doubles: levels 1 to 4 take positions 0 to 3, and 5 to 7 take
        // positions 4 to 6. Item6 is therefore the last one shown. The position tapped before, 1,
        // still holds.
        s.popup->Open(many);
        s.host->RunFrames(2);
        EXPECT_EQ(chooser->chartCount(), 7);
        EXPECT_TRUE(chooser->scrolls());
        EXPECT_TRUE(s.Find("Frame/Charts/Item6")->activeSelf());
        EXPECT_FALSE(s.Find("Frame/Charts/Item7")->activeSelf());
        EXPECT_EQ(s.screen.current.Level, 2) << "list position 1 is the second chart";
        // Three charts: no scrolling.
        (*many.Levels)[DB::Song::STEP::Single] = {1, 2};
        (*many.Levels)[DB::Song::STEP::Double] = {5};
        // The map was changed in place, and the popup takes up the change only when opened again.
        // Two singles and one double fill Item0 to Item2.
        s.popup->Open(many);
        s.host->RunFrames(2);
        EXPECT_EQ(chooser->chartCount(), 3);
        EXPECT_FALSE(chooser->scrolls());
        EXPECT_FALSE(s.Find("Frame/Charts/Item3")->activeSelf());
        // Back to the table's own song, so the start further down plays s001 and not the made-up
        // charts.
        s.Open("s001");
    }

    // The item panel: the command panel goes, the items come; check and count a miss defence.
    ASSERT_TRUE(s.Tap("Frame/Tabs/PlayOption"));
    EXPECT_FALSE(s.popup->IsCommand());
    EXPECT_FALSE(s.Find("Frame/Speed")->activeSelf());
    EXPECT_TRUE(s.Find("Frame/PlayOption")->activeSelf());
    ASSERT_TRUE(s.Tap("Frame/PlayOption/Defence/Check"));
    EXPECT_TRUE(s.prefs.GetBool("CheckDefence", false));
    ASSERT_TRUE(s.Tap("Frame/PlayOption/Defence/Plus"));
    ASSERT_TRUE(s.Tap("Frame/PlayOption/Defence/Plus"));
    ASSERT_TRUE(s.Tap("Frame/PlayOption/Defence/Minus"));
    EXPECT_EQ(setting.MissDefence(), 1);
    // The part after the slash is the limit, which follows the rows of the content's item table,
    // so only the chosen count is compared. Two taps on Plus and one on Minus leave 1.
    EXPECT_EQ(s.Text("Frame/PlayOption/Defence/Count").substr(0, 3), "+1/");
    ASSERT_TRUE(s.Tap("Frame/PlayOption/Luck/Plus"));
    EXPECT_EQ(setting.LuckRise(), 1) << "a count can be raised with its toggle off";
    ASSERT_TRUE(s.Tap("Frame/Tabs/Command"));
    EXPECT_TRUE(s.Find("Frame/Speed")->activeSelf());
    EXPECT_FALSE(s.Find("Frame/PlayOption")->activeSelf());

    // Start.
    ASSERT_TRUE(s.Tap("Frame/Start"));
    EXPECT_EQ(s.screen.starts, 1);
    EXPECT_EQ(s.screen.notices, 0);

    // Escape closes it; reopened, Enter starts (Start is the default button).
    s.Key(SDLK_ESCAPE);
    EXPECT_FALSE(s.popup->IsOpen());
    s.Open("s001");
    // The list is rebuilt from the stored bits on opening, so the order changes from Sparkle,
    // Reverse to Reverse, Sparkle.
    EXPECT_EQ(s.popup->functionTextList(), (std::vector<std::string>{"Reverse", "Sparkle"}))
        << "each active function once, in button order";
    EXPECT_TRUE(s.Pressed("Frame/Charts/Item1")) << "the remembered chart";
    s.Key(SDLK_RETURN);
    EXPECT_EQ(s.screen.starts, 2);
}

// Follows the repair path: a refused start, the download request, its confirmation, its end with a
// new check of the bundle, and then a start that goes through.
TEST(StartPopup, ADamagedBundleIsRefusedUntilItIsDownloadedAgain) {
    PopupScene s(1280, 720);
    ASSERT_NE(s.popup, nullptr);
    s.Open("s002");
    EXPECT_TRUE(s.popup->IntegrityEnabled());
    ASSERT_TRUE(s.Tap("Frame/Start"));
    EXPECT_EQ(s.screen.notices, 1);
    EXPECT_EQ(s.screen.starts, 0);

    ASSERT_TRUE(s.Tap("Frame/Integrity"));
    EXPECT_EQ(s.screen.downloadSong, "s002");
    // Calling an empty std::function throws, so both callbacks are checked before the first call.
    ASSERT_TRUE(s.screen.confirm && s.screen.finished);
    s.screen.confirm();
    EXPECT_EQ(s.screen.waiting, std::vector<bool>{true});
    // Plays the part of the download. It has to come before finished(), because that callback
    // checks the bundle on disk again and would still find the cut one.
    s.data.Repair();
    s.screen.finished();
    EXPECT_EQ(s.screen.waiting, (std::vector<bool>{true, false}));
    EXPECT_EQ(s.screen.locks, 1);
    // The screen's error popup also carries the success message, so an entry here does not by
    // itself mean a failure.
    EXPECT_EQ(s.screen.errors, std::vector<std::string>{"Download complete."});
    EXPECT_FALSE(s.popup->IntegrityEnabled());
    s.host->RunFrames(2);
    ASSERT_TRUE(s.Tap("Frame/Start"));
    EXPECT_EQ(s.screen.starts, 1);
    EXPECT_EQ(s.screen.notices, 1);

    // A download finishing after the popup is gone does nothing.
    StartPopupHost::DoneCallback late = s.screen.finished;
    s.host->world().Destroy(s.root);
    // Keeps the destructor from destroying the tree a second time. From here on s.popup points at
    // nothing valid, and Find() and Tap() must not be used.
    s.root = nullptr;
    s.host->RunFrames(1);
    late();
    // Still the one from the first download: the late callback noticed that its popup was gone and
    // did not call the screen, which is still alive here.
    EXPECT_EQ(s.screen.locks, 1);
}

struct Shot {
    int width, height;
    const char* file;
    const char* items;  // the item panel's picture
    // The expected scale. For 1280 x 720 the aspect is 1.7778, which is 0.1046 short of 1.882353,
    // and 1 - 0.7 * 0.1046 gives 0.927. The portrait window gets the fixed 0.95.
    float scale;
};

TEST(StartPopup, FitsLandscapeAndPortraitWindows) {
    for (const Shot& shot : {Shot{1280, 720, "start_popup_1280x720.png", "start_popup_items_1280x720.png", 1 - 0.7f * (1.882353f - 1280.0f / 720)},
                             Shot{720, 1280, "start_popup_720x1280.png", "start_popup_items_720x1280.png", 0.95f}}) {
        SCOPED_TRACE(shot.file);
        PopupScene s(shot.width, shot.height);
        ASSERT_NE(s.popup, nullptr);
        // Set before Open(), which builds the caption list from these bits, so the pictures show a
        // ticker with two captions.
        s.game->PlaySettingInfo.Function.On(0);
        s.game->PlaySettingInfo.Function.On(3);
        s.Open("s001");
        ASSERT_TRUE(s.Tap("Frame/Charts/Item0"));
        s.host->Advance(0.3);
        EXPECT_NEAR(s.popup->scale(), shot.scale, 1e-4);

        auto image = s.host->CaptureFrame();
        ASSERT_TRUE(image.ok()) << image.error().message;
        EXPECT_TRUE(engine::SavePng(*image, shot.file).ok());

        // The frame lies inside the window.
        auto* camera = s.root->Find("UICamera")->GetComponent<engine::Camera>();
        auto* frame = s.Find("Frame")->GetComponent<engine::SpriteRenderer>();
        const engine::Vec3 c = frame->transform().position();
        // DrawSize() does not include the popup's scale, so it is multiplied in: at 0.95, a width
        // of 1000 reaches 475 to either side of the centre.
        const float half_w = frame->DrawSize().x / 2 * s.popup->scale(), half_h = frame->DrawSize().y / 2 * s.popup->scale();
        // Two opposite corners are enough for an upright rectangle: if both lie in the window, so
        // do the other two.
        for (const engine::Vec3 corner : {engine::Vec3{c.x - half_w, c.y + half_h, c.z}, engine::Vec3{c.x + half_w, c.y - half_h, c.z}}) {
            const engine::Vec3 p = camera->WorldToScreen(corner);
            EXPECT_GE(p.x, 0);
            EXPECT_LE(p.x, shot.width);
            EXPECT_GE(p.y, 0);
            EXPECT_LE(p.y, shot.height);
        }
        // Every button a player needs can be reached by a tap (none is covered or off screen).
        for (const char* path : {"Frame/Close", "Frame/Integrity", "Frame/Tabs/PlayOption", "Frame/Skins/Skin5",
                                 "Frame/Sounds/Sound1"})
            EXPECT_TRUE(engine::ClickPointOf(s.host->world(), std::string("Screen/StartPopup/") + path).ok()) << path;

        ASSERT_TRUE(s.Tap("Frame/Tabs/PlayOption"));
        for (const char* path : {"Frame/PlayOption/Defence/Check", "Frame/PlayOption/Reward/Plus", "Frame/PlayOption/Luck/Minus"})
            EXPECT_TRUE(s.Tap(path)) << path;
        // Taken after the taps, so this picture shows the panel with their changes, such as the
        // checked defence item.
        auto items = s.host->CaptureFrame();
        ASSERT_TRUE(items.ok()) << items.error().message;
        EXPECT_TRUE(engine::SavePng(*items, shot.items).ok());
    }
}

}  // namespace
}  // namespace app::test
