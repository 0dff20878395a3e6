// The scene manager of the LoadingScreen template on a persistent object of a stepped world, with
// every step's scene registered as a stand-in that records when it was built and whether the "Loading"
// scene was there at that moment, a preference store in memory and the log caught.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/frame/scene_mgr.h"
#include "app/frame/scene_step.h"
#include "app/frame/ui_loading.h"
#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "tests/app/support/app_world.h"
#include "tests/support/memory_preferences.h"

namespace app::test {

class SceneMgrTest : public ::testing::Test {
protected:
    using STEP = stage::SceneStep;

    struct Built {
        std::string scene;
        double realTime;
        bool throughLoading;
    };

    void SetUp() override {
        SceneMgr::ResetRun();
        content::DBMgr::Release();
        previousSink = engine::SetLogSink([this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
        engine::SetLogLevel(engine::LogLevel::kDebug);

        w.world.set_active_scene(w.world.CreateScene("Logo"));
        root = w.Instantiate("loading", "LoadingScreen");
        ASSERT_NE(root, nullptr);
        w.world.DontDestroyOnLoad(root);
        mgr = root->GetComponent<SceneMgr>();
        ASSERT_NE(mgr, nullptr);
        ASSERT_EQ(SceneMgr::Ins(), mgr);
        for (auto* o : {mgr->Loading, mgr->waiting, mgr->orientationGO[0], mgr->orientationGO[1], mgr->mainTexture[0],
                        mgr->mainTexture[1], mgr->tip[0], mgr->tip[1], mgr->SideGO[0], mgr->SideGO[1],
                        mgr->progressBar[0], mgr->progressBar[1]})
            ASSERT_NE(o, nullptr);
        mgr->SeedRandom(7);
        mgr->hooks.preferences = &prefs;

        RegisterLoadingScene(w.world.scene_manager());
        for (STEP step : {STEP::Login, STEP::DailyCheck, STEP::SelectMusic, STEP::MainStage, STEP::Result,
                          STEP::StageBreak, STEP::MainStage_2}) {
            const std::string name = SceneStepName(step);
            w.world.scene_manager().Register(name, [this, name](engine::World& world, engine::Scene&) -> engine::Status {
                built.push_back({name, w.clocks.real_time, world.FindScene("Loading") != nullptr});
                world.CreateObject(name + "Root");
                return {};
            });
        }
    }
    void TearDown() override {
        engine::SetLogSink(previousSink);
        engine::SetLogLevel(engine::LogLevel::kInfo);
        content::DBMgr::Release();
    }

    // Runs the change to its end (the loading screen down), at most `seconds` long.
    bool Finish(double seconds = 10) {
        return w.RunUntil([&] { return !mgr->IsLoading(); }, seconds);
    }
    // Compares whole lines, so a line with a different prefix or step name does not count.
    bool Logged(const std::string& line) const {
        for (const auto& l : log)
            if (l == line) return true;
        return false;
    }
    std::vector<std::string> BuiltScenes() const {
        std::vector<std::string> out;
        for (const auto& b : built) out.push_back(b.scene);
        return out;
    }

    AppWorld w;
    ::test::MemoryPreferences prefs;
    engine::GameObject* root = nullptr;
    SceneMgr* mgr = nullptr;
    std::vector<Built> built;
    std::vector<std::string> log;
    engine::LogSink previousSink;
};

}  // namespace app::test
