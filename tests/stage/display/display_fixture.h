// The stage's display templates on a stepped world with the full component registry, a
// judgement dispatcher on a stand-in driver, and the templates read from the content sources.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/template.h"
#include "engine/ui/ui_components.h"
#include "stage/new_kv_judgement_mgr.h"
#include "stage/stage_components.h"
#include "tests/stage/stage_play_fixture.h"

namespace stage::test {

struct DisplayWorld : PlayWorld {
    engine::TemplateLibrary library{registry};
    FakeDriver driver;
    FakeStage stage;
    engine::GameObject* mgrObject = nullptr;
    NewKVJudgementMgr* mgr = nullptr;

    DisplayWorld() {
        engine::RegisterEngineComponents(registry);
        RegisterStageComponents(registry);
        mgrObject = world.CreateObject("JudgementMgr");
        mgr = mgrObject->AddComponent<NewKVJudgementMgr>();
        mgr->source = &driver;
        mgr->stageState = &stage;
    }
    // A template of assets/templates/<bundle>/<name>.json, live under the scene root.
    engine::GameObject* Make(const std::string& bundle, const std::string& name) {
        const std::string path = std::string(RHYTHM_ASSETS_DIR) + "/templates/" + bundle + "/" + name + ".json";
        const auto added = library.AddFile(name, path);
        EXPECT_TRUE(added) << added.error().message;
        const engine::Template* t = library.Find(name);
        if (!t) return nullptr;
        auto made = t->Instantiate(world);
        EXPECT_TRUE(made.ok()) << made.error().message;
        return made.ok() ? *made : nullptr;
    }
    void Frames(int n) { stepped.Frames(n); }
    // One judging step of a tap judged `grade` (0-4, -1 a miss), dispatched to the displays.
    void Judge(int grade) {
        driver.mutable_player().JudgeTap(grade);
        mgr->Judge();
    }
};

}  // namespace stage::test
