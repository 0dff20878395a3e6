// The result scene built from its templates in a small host, with popups that only record what they
// were told: the count-up reaches its targets or is cut short by a tap, the sequence walks to the next
// button, and the screen is photographed in a landscape and a portrait window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <map>
#include <string>
#include <vector>

#include "app/frame/frame_components.h"
#include "app/popup/popup_components.h"
#include "app/program/bundle_content.h"
#include "app/result/game_result_main.h"
#include "app/result/result_components.h"
#include "app/result/result_popup.h"
#include "app/result/result_popup_components.h"
#include "app/result/result_popup_value.h"
#include "app/result/ui_next_button.h"
#include "app/result/ui_result_info.h"
#include "app/widgets/widget_components.h"
#include "content/asset_bundle_mgr.h"
#include "content/db_mgr.h"
#include "engine/input/input_event.h"
#include "engine/render/host.h"
#include "engine/render/image.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_components.h"
#include "online/game/game_mgr.h"
#include "stage/stage_components.h"
#include "tests/support/template_host.h"

#ifndef RHYTHM_SCREEN_CONTENT
#error "RHYTHM_SCREEN_CONTENT names the built demo content"
#endif

namespace app::test {
namespace {

using STEP = ResultSteps::STEP;

// A result popup that shows and closes and keeps the value it was given.
class FakeResultPopup final : public ResultPopup, public ResultPopupValue {
public:
    void Set(int v) override { value = v; }
    // -1 stands for "never told"; the numbers the tests expect, 0, 1 and 8, cannot be mistaken for
    // it.
    int value = -1;
};

// One template serves for all six popup names. Its component type must match the name under which
// Build registers FakeResultPopup.
const char kPopup[] = R"({ "name": "Popup", "layer": "UI", "components": [ { "type": "FakeResultPopup" } ] })";

// The "Result" child is built from the template of that name, which Build adds before this one is
// instantiated. The paths in the tests start at this object, as in "Result/Left/Grade".
// UiEventSystem is there for the taps.
const char kHost[] = R"({ "name": "Host", "components": [ { "type": "UiEventSystem" } ], "children": [
  { "name": "UICamera", "position": [0, 0, -100], "components": [
    { "type": "Camera", "design_height": 1080, "design_min_width": 1080, "clear": true,
      "clear_color": [0.10, 0.11, 0.20, 1] } ] },
  { "name": "Result", "template": "Result" } ] })";

// These are the asset names the controller asks for, and also the names of the template files.
const char* const kPopups[] = {"MyBestScorePopup", "WorldBestScorePopup", "SSSRewardPopup", "RewardPopup",
                               "AddRewardPopup", "LevelUpPopup"};

void LoadStrings() {
    auto& db = content::DBMgr::Ins();
    const auto table = engine::Json::parse(::test::ReadText(std::string(RHYTHM_ASSETS_DIR) + "/strings/en.json"));
    for (const auto& [key, value] : table.items())
        if (value.is_string()) db.mStringTable.Set(key, value.get<std::string>());
    DB::Song song;
    // The same ID as strSongIndex in FillResult, which is how the panel gets from the result to
    // this title and tempo.
    song.ID = "s001";
    song.TitleEng = "Morning Circuit";
    song.ArtistEng = "The House Band";
    song.Bpm = "128";
    // The tables outlive a single test, so they are emptied before they are filled.
    db.SongTable.Clear();
    db.SongTable.Add("s001", song);
    db.CheerTable.Clear();
    // The inner keys are the settings made in FillResult: miss defence 2 finds the value 2, luck 3
    // finds 15 and SSS reward 1 finds 2. The panel then reads "2", "Luck +15%" and "×2".
    db.CheerTable[0][2] = DB::Cheer{2, 10};
    db.CheerTable[1][3] = DB::Cheer{15, 20};
    db.CheerTable[2][1] = DB::Cheer{2, 30};
}

// With everything set the answer leads through all nine steps; without it only through Count,
// GRADE, Reward and NextBtn.
void FillResult(online::GameMgr& game, bool everything) {
    Data::SendResult& s = game.SendResultData;
    s.strSongIndex = "s001";
    s.nStepType = 0;
    s.nStepLevel = 11;
    s.nPerfect1 = 812;
    s.nPerfect2 = 95;
    s.nGreat = 12;
    s.nGood = 3;
    s.nBad = 1;
    s.nMiss = 0;
    s.nMaxCombo = 923;
    s.Result = 1;
    Data::ReceiveResult& a = game.ReceiveResultData;
    // Starts from a blank answer, so flags and drops left unset below are really unset.
    a = Data::ReceiveResult{};
    // Grade 9 leads to "grade_ss" and "ef_ss"; the real set in Build adds only that effect, so
    // another grade here needs another template there.
    a.Grade = 9;
    a.Score = 987654;
    a.Accuracy = 98.76f;
    a.MyBestScore = 987654;
    a.MyBestAccuracy = 98.76f;
    a.MyBestGrade = 9;
    a.WorldBestScore = 1000000;
    a.WorldBestAccuracy = 100;
    a.AddExp = 1240;
    a.AddShoes = 35;
    if (everything) {
        a.IsMyBest = a.IsWorldBest = a.IsLevelUp = true;
        a.SSSReward = 2;
        a.Drop1MainType = 1;
        a.Drop1Value = 3;
        a.Drop2MainType = 4;
        a.Drop2Value = 1;
    }
    // The level-up popup is expected to be told this number.
    game.MyInfo.Level = 8;
    game.PlaySettingInfo.set_MissDefence(2);
    game.PlaySettingInfo.set_LuckRise(3);
    game.PlaySettingInfo.set_SSSReward(1);
}

std::string TextAt(engine::GameObject* root, const std::string& path) {
    engine::GameObject* o = root->Find(path);
    auto* label = o ? o->GetComponent<engine::Label>() : nullptr;
    // A missing object or label gives a text naming the path, so a comparison fails with a
    // readable message instead of a crash.
    return label ? label->text() : "<no label at " + path + ">";
}

// Where the scene's popups come from: none can be made, recording stand-ins, or the game's own
// templates (with the grade effects).
enum class Popups { None, Fake, Real };

// One result scene in a host.
struct Scene {
    // Declared before the host that is made with it, so it is destroyed after the host.
    engine::ComponentRegistry registry;
    std::unique_ptr<engine::Host> host;
    engine::GameObject* root = nullptr;
    online::GameMgr* game = nullptr;
    // Popups that were made, by asset name. The list below it keeps every request, including those
    // answered with null.
    std::map<std::string, ResultPopup*> made;
    std::vector<std::string> asked;

    // Returns void because the fatal gtest checks need it, and a failed one leaves only this
    // function. The root is set last and stays null then, so each test must check it before going
    // on.
    void Build(int width, int height, Popups popups, bool everything, content::AssetBundleMgr& bundles) {
        engine::RegisterEngineComponents(registry);
        stage::RegisterStageComponents(registry);
        RegisterFrameComponents(registry);
        RegisterPopupComponents(registry);
        RegisterWidgetComponents(registry);
        RegisterResultPopupComponents(registry);
        RegisterResultComponents(registry);
        registry.Register<FakeResultPopup>("FakeResultPopup");
        auto created = ::test::MakeTemplateHost(width, height, registry);
        ASSERT_TRUE(created.ok()) << created.error().message;
        host = std::move(*created);
        auto ui = bundles.LoadAssetBundle("ui");
        ASSERT_TRUE(ui) << "the demo content has no ui bundle";
        EXPECT_EQ(AddAllAtlases(*ui, host->sprites()), std::vector<std::string>{});
        const std::string dir = std::string(RHYTHM_ASSETS_DIR) + "/templates/result/";
        for (const char* name : {"RewardInfo", "ResultBG", "Next", "Result"})
            ASSERT_TRUE(host->templates().AddFile(name, dir + name + ".json").ok()) << name;
        // With Popups::None no popup template is added, and the maker below answers null for those
        // names.
        if (popups == Popups::Fake) {
            for (const char* name : kPopups) ASSERT_TRUE(host->templates().Add(name, kPopup).ok());
        } else if (popups == Popups::Real) {
            for (const char* name : kPopups) ASSERT_TRUE(host->templates().AddFile(name, dir + name + ".json").ok()) << name;
            const std::string effect = std::string(RHYTHM_ASSETS_DIR) + "/templates/ef_ss/ef_ss.json";
            ASSERT_TRUE(host->templates().AddFile("ef_ss", effect).ok());
        }
        ASSERT_TRUE(host->templates().Add("Host", kHost).ok());
        game = &::test::AddGameState(host->world());
        FillResult(*game, everything);
        // Installed before the scene is instantiated, since the controller asks for its objects
        // through it. It is a static member and captures this scene, so only one Scene may be
        // alive at a time and the destructor has to clear it.
        GameResultMain::instantiate = [this](const std::string& bundle, const std::string& asset,
                                             engine::GameObject* parent) -> engine::GameObject* {
            asked.push_back(bundle + "/" + asset);
            // The popups are asked for in the bundle "result", an effect as "ef_ss/ef_ss"; other
            // pairs are refused.
            const bool known = bundle == "result" || bundle == asset;  // an effect bundle holds its namesake
            const engine::Template* t = known ? host->templates().Find(asset) : nullptr;
            if (!t) return nullptr;
            auto object = t->Instantiate(host->world(), parent);
            if (!object.ok()) return nullptr;
            if (auto* popup = (*object)->GetComponentInChildren<ResultPopup>(true)) made[asset] = popup;
            return *object;
        };
        auto scene = host->templates().Find("Host")->Instantiate(host->world());
        ASSERT_TRUE(scene.ok()) << scene.error().message;
        root = *scene;
    }
    GameResultMain* main() const { return root->Find("Result")->GetComponent<GameResultMain>(); }
    engine::GameObject* Panel() const { return root->Find("Result/Right/ResultBG"); }
    // Press and release use the same touch id and get a frame each, so the UI sees them as two
    // separate events of one tap.
    void Tap(engine::Vec2 at) {
        engine::InputEvent e;
        e.touch_id = 1;
        e.position = at;
        e.type = engine::InputEventType::kTouchDown;
        host->QueueInputNow(e);
        host->RunFrames(1);
        e.type = engine::InputEventType::kTouchUp;
        host->QueueInputNow(e);
        host->RunFrames(1);
    }
    // Closes the popup of the current step and returns the step that follows.
    STEP Close(const char* asset) {
        // None is never a step the tests expect here, so a popup that was not made, or is not
        // open, shows up as a mismatch at the caller.
        auto it = made.find(asset);
        if (it == made.end() || !it->second->IsShown()) return STEP::None;
        it->second->Close();
        // Gives the controller a frame to take up the close before its step is read.
        host->RunFrames(1);
        return main()->currentStep();
    }
    ~Scene() {
        // Cleared first, because the maker points at this scene. The host is null if Build failed
        // early, and the last frame lets the destroyed objects go while the host still exists.
        GameResultMain::instantiate = {};
        if (host) {
            if (root) host->world().Destroy(root);
            if (game) host->world().Destroy(&game->gameObject());
            host->RunFrames(1);
        }
    }
};

// The value a stand-in popup was told (-1: none, or no stand-in).
int Told(Scene& s, const char* asset) {
    // Looking up a name that was not made adds a null entry, and the cast of null is null, so the
    // answer is -1. The added entry would count in made.size(), so ask only for popups that should
    // exist.
    auto* fake = dynamic_cast<FakeResultPopup*>(s.made[asset]);
    return fake ? fake->value : -1;
}

class ResultScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is a member and already built when this runs; the path has to be set before
        // its first load, which Build makes.
        content::AssetBundleMgr::SetExpansionArchive(std::filesystem::path(RHYTHM_SCREEN_CONTENT) / "expansion.zip");
        LoadStrings();
    }
    void TearDown() override {
        content::DBMgr::Ins().SongTable.Clear();
        content::DBMgr::Ins().CheerTable.Clear();
    }
    content::AssetBundleMgr bundles;
};

TEST_F(ResultScene, CountsUpThenWalksEveryStepToTheNextButton) {
    Scene s;
    s.Build(1280, 720, Popups::Fake, true, bundles);
    ASSERT_NE(s.root, nullptr);
    // One frame lets the controller start and enter its first step.
    s.host->RunFrames(1);
    ASSERT_NE(s.main(), nullptr);
    EXPECT_EQ(s.main()->currentStep(), STEP::Count);
    ASSERT_NE(s.main()->resultInfo(), nullptr);
    engine::GameObject* panel = s.Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextAt(panel, "Song/Title"), "Morning Circuit");
    EXPECT_EQ(TextAt(panel, "Song/Bpm"), "BPM 128");
    EXPECT_EQ(TextAt(panel, "Song/StepType"), "Single");
    EXPECT_EQ(TextAt(panel, "Song/Level"), "Level 11");
    // While counting, the options still show their starting texts; the play's own values appear
    // once the count has ended.
    EXPECT_EQ(TextAt(panel, "Options/Option02/Value"), "Luck +0%");
    EXPECT_FALSE(s.root->Find("Result/Left/Grade")->activeSelf());
    EXPECT_FALSE(s.root->Find("Result/Left/Rewards/Reward0")->activeSelf());

    // Counting: the counters rise, and nothing else has begun.
    s.host->Advance(0.75);
    // About half-way through the count. The exact number depends on the frame steps, so it is only
    // required to be neither the start nor the end.
    const std::string midway = TextAt(panel, "Counts/Perfect1/Value");
    EXPECT_NE(midway, "0");
    EXPECT_NE(midway, "812");
    EXPECT_EQ(s.main()->currentStep(), STEP::Count);
    // 1.25 s in all is past the 0.5 s delay plus the longest count of 0.6 s.
    s.host->Advance(0.5);
    EXPECT_EQ(TextAt(panel, "Counts/Perfect1/Value"), "812");
    EXPECT_EQ(TextAt(panel, "Counts/Score/Value"), "987,654");
    EXPECT_EQ(TextAt(panel, "Counts/Accuracy/Value"), "98.76%");
    EXPECT_EQ(TextAt(panel, "Counts/WorldBestScore/Value"), "1,000,000");
    EXPECT_EQ(TextAt(panel, "Options/Option01/Value"), "2");
    EXPECT_EQ(TextAt(panel, "Options/Option02/Value"), "Luck +15%");
    EXPECT_EQ(TextAt(panel, "Options/Option03/Value"), "×2");

    // The popups, one after another; each close is the next step.
    EXPECT_EQ(s.main()->currentStep(), STEP::MyBestScore);
    EXPECT_EQ(s.Close("MyBestScorePopup"), STEP::WorldBestScore);
    EXPECT_EQ(s.Close("WorldBestScorePopup"), STEP::GRADE);
    auto* grade = s.root->Find("Result/Left/Grade");
    EXPECT_TRUE(grade->activeSelf());
    EXPECT_EQ(grade->GetComponent<engine::SpriteRenderer>()->sprite(), "grade_ss");
    // Grade 9 belongs to effect slot 0, which lights GlowS and leaves GlowA dark.
    EXPECT_TRUE(s.root->Find("Result/Left/Grade/GlowS")->activeSelf());
    EXPECT_FALSE(s.root->Find("Result/Left/Grade/GlowA")->activeSelf());
    // No effect bundle "ef_ss" here: the grade goes on by itself after a second.
    s.host->Advance(0.5);
    EXPECT_EQ(s.main()->currentStep(), STEP::GRADE);
    // 0.5 and 0.6 s together pass the one second a grade without an effect is held.
    s.host->Advance(0.6);
    EXPECT_EQ(s.main()->currentStep(), STEP::SSSReward);
    EXPECT_EQ(s.Close("SSSRewardPopup"), STEP::Reward);
    // The two reward popups are told different numbers, 0 here and 1 for AddRewardPopup.
    EXPECT_EQ(Told(s, "RewardPopup"), 0);
    EXPECT_FALSE(s.root->Find("Result/Left/Rewards/Reward0")->activeSelf());
    EXPECT_EQ(s.Close("RewardPopup"), STEP::AddReward);
    EXPECT_TRUE(s.root->Find("Result/Left/Rewards/Reward0")->activeSelf()) << "shown when the reward step is left";
    EXPECT_EQ(TextAt(s.root, "Result/Left/Rewards/Reward0/Exp/ExpCount"), "1,240");
    EXPECT_EQ(TextAt(s.root, "Result/Left/Rewards/Reward1/Goods/GoodsCount"), "35");
    EXPECT_EQ(Told(s, "AddRewardPopup"), 1);
    // The drops wait for their own step: they appear when AddReward is left, not when it begins.
    EXPECT_FALSE(s.root->Find("Result/Left/Rewards/Drop0")->activeSelf());
    EXPECT_EQ(s.Close("AddRewardPopup"), STEP::LevelUp);
    EXPECT_TRUE(s.root->Find("Result/Left/Rewards/Drop0")->activeSelf());
    EXPECT_TRUE(s.root->Find("Result/Left/Rewards/Drop1")->activeSelf());
    // The player's level from FillResult.
    EXPECT_EQ(Told(s, "LevelUpPopup"), 8);
    EXPECT_FALSE(s.main()->nextButton()->gameObject().activeSelf());
    EXPECT_EQ(s.Close("LevelUpPopup"), STEP::NextBtn);
    EXPECT_TRUE(s.main()->nextButton()->gameObject().activeSelf());
    EXPECT_EQ(s.made.size(), 6u) << "each popup made once";

    // The next button leaves: the controller hides (no scene manager here to change the scene).
    auto* button = s.main()->nextButton()->gameObject().Find("Button")->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->Click();
    s.host->RunFrames(1);
    EXPECT_TRUE(s.main()->nextButton()->clicked());
    EXPECT_FALSE(s.root->Find("Result")->activeSelf());
}

TEST_F(ResultScene, ATapEndsTheCountUpAtOnce) {
    Scene s;
    s.Build(1280, 720, Popups::Fake, false, bundles);
    ASSERT_NE(s.root, nullptr);
    // 0.1 s after the delay, so the counters are running and the tap has something to cut short.
    s.host->Advance(0.6);
    engine::GameObject* panel = s.Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(TextAt(panel, "Counts/Score/Value"), "987,654");
    s.Tap({640, 360});
    EXPECT_EQ(TextAt(panel, "Counts/Score/Value"), "987,654");
    EXPECT_EQ(TextAt(panel, "Counts/Great/Value"), "12");
    EXPECT_EQ(TextAt(panel, "Options/Option03/Value"), "×2");
    // A plain play: straight to the grade, then the reward, then the button.
    EXPECT_EQ(s.main()->currentStep(), STEP::GRADE);
    // Longer than the one second for a grade without an effect.
    s.host->Advance(1.1);
    EXPECT_EQ(s.main()->currentStep(), STEP::Reward);
    EXPECT_EQ(s.Close("RewardPopup"), STEP::NextBtn);
    EXPECT_FALSE(s.root->Find("Result/Left/Rewards/Drop0")->activeSelf());
}

TEST_F(ResultScene, PopupsThatCannotBeMadeArePassedOver) {
    Scene s;
    s.Build(1280, 720, Popups::None, true, bundles);
    ASSERT_NE(s.root, nullptr);
    // The count ends after about 1.1 s; the rest is enough to pass both missing best-score popups,
    // but not the second the grade takes.
    s.host->Advance(1.3);
    EXPECT_EQ(s.main()->currentStep(), STEP::GRADE) << "both best-score popups are missing";
    s.host->Advance(1.1);
    // Everything after the grade is a missing popup here, so the sequence runs straight to the
    // button. The slots still appear, because they depend on a step being left and not on its
    // popup.
    EXPECT_EQ(s.main()->currentStep(), STEP::NextBtn);
    EXPECT_TRUE(s.main()->nextButton()->gameObject().activeSelf());
    EXPECT_TRUE(s.root->Find("Result/Left/Rewards/Reward0")->activeSelf());
    EXPECT_TRUE(s.root->Find("Result/Left/Rewards/Drop1")->activeSelf());
    const std::vector<std::string> effect{"ef_ss/ef_ss"};
    // Shows that the effect was asked for and refused, not simply left out.
    EXPECT_NE(std::find(s.asked.begin(), s.asked.end(), effect[0]), s.asked.end());
}

TEST_F(ResultScene, AGradeEffectEndsItsStepOnceOrIsWaitedForOnlySoLong) {
    const char kEffect[] = R"({ "name": "Effect", "layer": "UI" })";
    for (bool endEventComes : {true, false}) {
        SCOPED_TRACE(endEventComes ? "end event" : "no end event");
        Scene s;
        s.Build(1280, 720, Popups::None, false, bundles);
        ASSERT_NE(s.root, nullptr);
        ASSERT_TRUE(s.host->templates().Add("ef_ss", kEffect).ok());
        // Copied before the static member is replaced, so the new maker can pass other requests on
        // to the one from Build. Calling the member itself from inside would never end.
        auto plain = GameResultMain::instantiate;
        GameResultMain::instantiate = [&s, plain](const std::string& bundle, const std::string& asset,
                                                  engine::GameObject* parent) -> engine::GameObject* {
            if (bundle != "ef_ss") return plain(bundle, asset, parent);
            auto made = s.host->templates().Find(asset)->Instantiate(s.host->world(), parent);
            return made.ok() ? *made : nullptr;
        };
        s.host->Advance(1.3);
        ASSERT_EQ(s.main()->currentStep(), STEP::GRADE);
        EXPECT_NE(s.root->Find("Result/Left/Grade/Effect"), nullptr) << "made under the grade sprite";
        // Twice the wait of a grade without an effect, so staying at GRADE shows that the effect
        // is what holds the step.
        s.host->Advance(2.0);
        EXPECT_EQ(s.main()->currentStep(), STEP::GRADE) << "an effect is waited for";
        if (endEventComes) {
            s.main()->OnGradeEffectEnd();
            s.main()->OnGradeEffectEnd();  // a second end must not pass over the next step
            EXPECT_EQ(s.main()->currentStep(), STEP::NextBtn) << "the reward popup is missing";
        } else {
            // The grade step has now lasted roughly 1.3 + 2.0 + 4.1 - 1.1 = 6.3 s, which has to be
            // beyond gradeEffectLimit for the step to end without an event.
            s.host->Advance(4.1);
            EXPECT_EQ(s.main()->currentStep(), STEP::NextBtn);
        }
    }
}

TEST_F(ResultScene, TheLevelUpEventGrantsItsReward) {
    Scene s;
    s.Build(1280, 720, Popups::Fake, true, bundles);
    ASSERT_NE(s.root, nullptr);
    s.host->RunFrames(1);
    // Emptied so that the size checked below counts only what this event adds.
    s.game->RewardInfo.clear();
    const int gold = s.game->MyInfo.Goods[static_cast<int>(Data::GOODS::GoldShoes)];
    // Main type 1 with value 5 adds five GoldShoes, and EventType 2 is kept as the reward's
    // ShowType.
    s.main()->ReceivePK({Data::PROTOCOLDATA::EVENT, R"({"RewardMainType":1,"RewardValue":5,"EventType":2})"});
    EXPECT_EQ(s.game->MyInfo.Goods[static_cast<int>(Data::GOODS::GoldShoes)], gold + 5);
    ASSERT_EQ(s.game->RewardInfo.size(), 1u);
    EXPECT_EQ(s.game->RewardInfo[0].ShowType, 2);
    // An error or an unreadable answer grants nothing and does not hold the sequence.
    s.main()->ReceivePK({Data::PROTOCOLDATA::ERROR, R"({"eErrorCode":1})"});
    s.main()->ReceivePK({Data::PROTOCOLDATA::EVENT, "not json"});
    EXPECT_EQ(s.game->RewardInfo.size(), 1u);
}

// Closes each real popup once its close control takes taps, until the next button shows.
bool WalkToNext(Scene& s) {
    // The condition both acts and tests: it closes what is open and may be closed, then looks at
    // the step. Should a Close make the next popup at once, the insertion into the map leaves the
    // loop's iterator valid. RunUntil gives up after 60.
    return s.host->RunUntil(
        [&] {
            for (auto& [asset, popup] : s.made)
                if (popup->IsShown() && popup->CanClose()) popup->Close();
            return s.main()->currentStep() == STEP::NextBtn;
        },
        60);
}

TEST_F(ResultScene, TheGamesOwnPopupsAndEffectCloseIntoTheNextStep) {
    Scene s;
    s.Build(1280, 720, Popups::Real, true, bundles);
    ASSERT_NE(s.root, nullptr);
    s.host->Advance(1.3);
    EXPECT_EQ(s.main()->currentStep(), STEP::MyBestScore);
    auto image = s.host->CaptureFrame();  // the popup over the scene, for a look
    ASSERT_TRUE(image.ok()) << image.error().message;
    EXPECT_TRUE(engine::SavePng(*image, "result_best_popup_1280x720.png").ok());
    // Stops at GRADE instead of walking to the end, so that the length of the effect can be
    // measured from there.
    ASSERT_TRUE(s.host->RunUntil(
        [&] {
            for (auto& [asset, popup] : s.made)
                if (popup->IsShown() && popup->CanClose()) popup->Close();
            return s.main()->currentStep() == STEP::GRADE;
        },
        10));
    // The effect's own end moves on, well before the time limit.
    ASSERT_LT(1.0f, s.main()->gradeEffectLimit);
    // The wait is one second shorter than the limit, so a step that ends only by the limit fails
    // here; the check above keeps the wait positive.
    EXPECT_TRUE(s.host->RunUntil([&] { return s.main()->currentStep() != STEP::GRADE; }, s.main()->gradeEffectLimit - 1.0));
    ASSERT_TRUE(WalkToNext(s)) << "stopped at step " << static_cast<int>(s.main()->currentStep());
    for (const char* name : kPopups) EXPECT_EQ(s.made.count(name), 1u) << name;
    // The effect hangs under the grade sprite by its asset name and is still there at the end of
    // the sequence.
    EXPECT_NE(s.root->Find("Result/Left/Grade/ef_ss"), nullptr);
}

TEST_F(ResultScene, PhotographedInBothOrientations) {
    for (auto [w, h, file] : {std::tuple{1280, 720, "result_1280x720.png"}, std::tuple{720, 1280, "result_720x1280.png"}}) {
        SCOPED_TRACE(file);
        // A new scene for each window, since the size is fixed when the host is made; the old one
        // clears the static maker as it goes.
        Scene s;
        // With everything set the reward and drop slots are all filled when the picture is taken
        // at the last step.
        s.Build(w, h, Popups::Real, true, bundles);
        ASSERT_NE(s.root, nullptr);
        ASSERT_TRUE(WalkToNext(s));
        auto image = s.host->CaptureFrame();
        ASSERT_TRUE(image.ok()) << image.error().message;
        EXPECT_TRUE(engine::SavePng(*image, file).ok());
    }
}

}  // namespace
}  // namespace app::test
