// The stage's templates as the content ships them: they parse with the game's components, nest the
// templates they name and give the stage manager every object it needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/anim/animator.h"
#include "engine/render/fill_image.h"
#include "engine/render/label.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_components.h"
#include "stage/manager/new_kv_main_stage_game_mgr.h"
#include "stage/manager/stage_string_label.h"
#include "stage/manager/ui_option.h"
#include "stage/manager/ui_popup_event.h"
#include "stage/stage_components.h"
#include "tests/stage/manager/stage_manager_fixture.h"

namespace stage {
namespace {

namespace fs = std::filesystem;

// Every template of assets/templates, added until no more can be (nested ones need theirs first).
struct ShippedTemplates : test::StageFixture {
    // Both maps are keyed by file name without its extension, which is also the name other
    // templates use to nest one. Two files of the same name in different folders would share one
    // entry.
    std::map<std::string, std::string> sources, errors;
    // Kept apart from the fixture's `library`, which already holds small test templates under some
    // of the same names, such as PausePopup. The registry is shared, so the test components are
    // known here too.
    engine::TemplateLibrary shipped{registry};

    ShippedTemplates() {
        // Reads exactly one folder level below templates. Each entry there must be a directory,
        // because directory_iterator throws on a plain file.
        for (const auto& dir : fs::directory_iterator(fs::path(RHYTHM_ASSETS_DIR) / "templates"))
            for (const auto& file : fs::directory_iterator(dir.path()))
                if (file.path().extension() == ".json") {
                    std::ifstream in(file.path());
                    std::stringstream text;
                    text << in.rdbuf();
                    sources[file.path().stem().string()] = text.str();
                }
        // Repeats until a pass adds nothing. If A nests B and comes first, pass one rejects A and
        // adds B, pass two adds A, and pass three finds nothing new and ends the loop. Clearing
        // the errors on each pass leaves just those of templates that could never be added.
        for (bool progress = true; progress;) {
            progress = false;
            errors.clear();
            for (const auto& [name, text] : sources) {
                if (shipped.Find(name)) continue;
                if (auto s = shipped.Add(name, text); s)
                    progress = true;
                else
                    errors[name] = s.error().message;
            }
        }
    }
    // Reports why a template is missing, with its last parse error if there is one, and returns
    // null. Callers assert on the result before using it.
    engine::GameObject* Make(const std::string& name) {
        const auto* t = shipped.Find(name);
        EXPECT_NE(t, nullptr) << name << ": " << (errors.count(name) ? errors[name] : "missing");
        if (!t) return nullptr;
        auto o = t->Instantiate(*world);
        EXPECT_TRUE(o.ok()) << o.error().message;
        return o.ok() ? *o : nullptr;
    }
};

TEST(StageTemplates, ThePausePopupHasAResumeAndAGiveUpButtonWithTexts) {
    ShippedTemplates t;
    t.services.strings["Pause.Resume"] = "Resume";
    engine::GameObject* popup = t.Make("PausePopup");
    ASSERT_NE(popup, nullptr);
    auto* events = popup->GetComponent<Common::UIPopupEvent>();
    ASSERT_NE(events, nullptr);
    ASSERT_NE(events->btnCancel, nullptr);
    ASSERT_NE(events->btnConfirm, nullptr);
    EXPECT_NE(events->btnCancel->GetComponent<engine::Button>(), nullptr);
    EXPECT_NE(events->btnConfirm->GetComponent<engine::Button>(), nullptr);
    EXPECT_NE(events->btnCancel->GetComponent<engine::BoxCollider>(), nullptr);
    std::vector<engine::Label*> labels;
    popup->GetComponentsInChildren<engine::Label>(labels);
    bool resume = false;
    for (auto* l : labels) resume = resume || l->text() == "Resume";
    EXPECT_TRUE(resume) << "labels take their texts from the string table";

    int cancelled = 0;
    events->onCancel = [&] { ++cancelled; };
    // Start runs on the first frame, so the click is emitted after it.
    t.Frame();
    events->btnCancel->GetComponent<engine::Button>()->on_click.Emit();
    EXPECT_EQ(cancelled, 1);
    popup->SetActive(false);
    // Calls the handler directly instead of clicking, so the popup itself has to notice that it is
    // hidden. The count stays at 1 from the click above.
    events->OnClick_Cancel();
    EXPECT_EQ(cancelled, 1) << "a hidden popup runs no action";
}

TEST(StageTemplates, TheOptionDisplayHasItsThreeLabels) {
    ShippedTemplates t;
    engine::GameObject* display = t.Make("MainStageOption");
    ASSERT_NE(display, nullptr);
    auto* option = display->GetComponentInChildren<UIOption>(true);
    ASSERT_NE(option, nullptr);
    for (auto* label : {option->Option01, option->Option02, option->Option03}) {
        ASSERT_NE(label, nullptr);
        EXPECT_NE(label->GetComponent<engine::Label>(), nullptr);
    }
}

TEST(StageTemplates, BothStageScenesGiveTheManagerItsObjectsAndCameras) {
    for (const char* name : {"MainStage", "MainStage_2"}) {
        // A new world for each scene. The fixture's destructor destroys the previous stage, so
        // NewKVGaugeMgr::Ins() below belongs to the scene under test.
        ShippedTemplates t;
        engine::GameObject* stage = t.Make(name);
        ASSERT_NE(stage, nullptr) << name;
        auto* mgr = stage->GetComponentInChildren<NewKVMainStageGameMgr>(true);
        ASSERT_NE(mgr, nullptr) << name;
        // The small kTestStage scene sets no spGauge, objGaugeCursor or timeBar, so the other
        // manager tests don't show whether the shipped scenes supply them.
        for (auto* o : {mgr->center, mgr->left, mgr->resultEF, mgr->StageFailedAnimator, mgr->SkipButton,
                        mgr->PauseButton, mgr->objCounter, mgr->uiCounter, mgr->spGauge, mgr->objGaugeCursor,
                        mgr->timeBar})
            EXPECT_NE(o, nullptr) << name;
        EXPECT_NE(mgr->resultEF->GetComponent<engine::Animator>(), nullptr) << name;
        auto* failed = mgr->StageFailedAnimator->GetComponent<engine::Animator>();
        ASSERT_NE(failed, nullptr) << name;
        // The state is looked up by name, so the controller in the template has to keep a state
        // called exactly Stage_Failed.
        EXPECT_TRUE(failed->Play("Stage_Failed")) << name;
        EXPECT_NE(mgr->PauseButton->GetComponent<engine::Button>(), nullptr) << name;
        EXPECT_NE(mgr->SkipButton->GetComponent<engine::Button>(), nullptr) << name;
        EXPECT_NE(mgr->uiCounter->GetComponent<engine::SpriteRenderer>(), nullptr) << name;
        EXPECT_NE(mgr->spGauge->GetComponent<engine::FillImage>(), nullptr) << name;
        // The stage manager holds the gauge as an object and the gauge manager holds its
        // FillImage. Both must lead to the same component, and no frame has run yet, so the link
        // has to exist once the scene is instantiated.
        EXPECT_EQ(NewKVGaugeMgr::Ins()->spGauge, mgr->spGauge->GetComponent<engine::FillImage>()) << name;
        std::vector<engine::Camera*> cameras;
        stage->GetComponentsInChildren<engine::Camera>(cameras, true);
        // A lower bound, so a scene may add cameras without failing here.
        EXPECT_GE(cameras.size(), 2u) << name;
        EXPECT_NE(stage->Find("_BaseArrowMgr"), nullptr) << name;
    }
}

}  // namespace
}  // namespace stage
