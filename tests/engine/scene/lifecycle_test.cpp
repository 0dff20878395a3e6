// The component life cycle: order of the callbacks, activation, destruction at the end of the step,
// and finding objects by name and type.
#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;

TEST(Lifecycle, CallbacksRunInTheDocumentedOrder) {
    Log log;  // outlives the world, whose teardown still logs
    WorldFixture f;
    GameObject* o = f.world.CreateObject("o");
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;
    // Awake/OnEnable ran at AddComponent, before the log was set; log from here.
    log.clear();
    f.Frame();  // its fixed step, then the frame
    o->SetActive(false);
    o->SetActive(true);
    f.world.Destroy(o);
    EXPECT_EQ(f.world.Find("o"), nullptr);  // destroyed objects are not found any more
    log.push_back("-- end of step");
    f.Frame();
    EXPECT_EQ(log, (Log{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnEnable",
                        "-- end of step", "r.OnDisable", "r.OnDestroy"}));
}

TEST(Lifecycle, AwakeWaitsForTheFirstActivationAndInactiveObjectsGetNoUpdates) {
    Log log;  // outlives the world, whose teardown still logs
    WorldFixture f;
    GameObject* parent = f.world.CreateObject("parent");
    parent->SetActive(false);
    GameObject* child = f.world.CreateObject("child", parent);
    auto* r = child->AddComponent<Recorder>();
    r->log = &log;
    f.Frame();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(log, (Log{"r.Awake", "r.OnEnable"}));
    f.Frame();
    EXPECT_EQ(log, (Log{"r.Awake", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST(Lifecycle, DisabledComponentsAreSkippedAndDestroyingAnUnawokenObjectCallsNothing) {
    Log log;  // outlives the world, whose teardown still logs
    WorldFixture f;
    GameObject* o = f.world.CreateObject("o");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>();
    r->log = &log;
    f.world.Destroy(o);
    f.Frame();
    EXPECT_TRUE(log.empty());

    GameObject* p = f.world.CreateObject("p");
    auto* q = p->AddComponent<Recorder>();
    q->log = &log;
    log.clear();
    q->set_enabled(false);
    f.Frame();
    q->set_enabled(true);
    f.Frame();
    EXPECT_EQ(log, (Log{"r.OnDisable", "r.OnEnable", "r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST(Lifecycle, ObjectsCreatedDuringAPassStartInTheNextOne) {
    Log log;  // outlives the world, whose teardown still logs
    WorldFixture f;
    struct Spawner : Component {
        Log* log;
        void Update() override {
            if (spawned) return;
            spawned = true;
            auto* r = world().CreateObject("spawned")->AddComponent<Recorder>();
            r->tag = "s";
            r->log = log;
        }
        bool spawned = false;
    };
    auto* s = f.world.CreateObject("spawner")->AddComponent<Spawner>();
    s->log = &log;
    f.Frame();
    EXPECT_TRUE(log.empty());  // its Awake ran before the log was set; nothing else yet
    f.Frame();
    EXPECT_EQ(log, (Log{"s.Start", "s.FixedUpdate", "s.Update", "s.LateUpdate"}));  // the next pass is its fixed step
}

TEST(Lifecycle, DestroyingAParentDestroysItsChildrenAndStopsTheirRoutines) {
    Log log;  // outlives the world, whose teardown still logs
    WorldFixture f;
    GameObject* parent = f.world.CreateObject("parent");
    GameObject* child = f.world.CreateObject("child", parent);
    auto* r = child->AddComponent<Recorder>();
    r->log = &log;
    int resumed = 0;
    auto forever = [](int& n) -> Routine {
        for (;;) {
            co_await NextFrame();
            ++n;
        }
    };
    r->StartRoutine(forever(resumed));
    f.Frame();
    EXPECT_EQ(resumed, 1);
    f.world.Destroy(parent);
    f.world.Destroy(child);  // destroying twice, or a child of a destroyed object, is harmless
    f.Frame();
    f.Frame();
    EXPECT_EQ(resumed, 1);
    EXPECT_EQ(f.world.routines().running(), 0u);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r.OnDestroy"), 1);
}

TEST(Lifecycle, FindByNameAndTypeSeeOnlyActiveObjects) {
    WorldFixture f;
    GameObject* a = f.world.CreateObject("_BaseArrowMgr");
    GameObject* b = f.world.CreateObject("b", a);
    b->AddComponent<Recorder>();
    EXPECT_EQ(f.world.Find("_BaseArrowMgr"), a);
    EXPECT_EQ(f.world.FindObjectOfType<Recorder>(), b->GetComponent<Recorder>());
    EXPECT_EQ(a->Find("b"), b);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(), b->GetComponent<Recorder>());
    EXPECT_EQ(b->GetComponentInParent<Recorder>(), b->GetComponent<Recorder>());
    a->SetActive(false);
    EXPECT_EQ(f.world.Find("_BaseArrowMgr"), nullptr);
    EXPECT_EQ(f.world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(a->GetComponentInChildren<Recorder>(true), b->GetComponent<Recorder>());
}

TEST(Lifecycle, PauseAndResumeReachActiveComponents) {
    Log log;  // outlives the world, whose teardown still logs
    WorldFixture f;
    auto* r = f.world.CreateObject("o")->AddComponent<Recorder>();
    r->log = &log;
    log.clear();
    f.world.SetApplicationPaused(true);
    f.world.SetApplicationPaused(false);
    EXPECT_EQ(log, (Log{"r.Pause", "r.Resume"}));
}

TEST(Lifecycle, LowerExecutionOrdersRunFirstAndEqualOrdersKeepTheHierarchysOrder) {
    Log log;  // outlives the world, whose teardown still logs
    WorldFixture f;
    struct Ordered : Recorder {
        int order = 0;
        int ExecutionOrder() const override { return order; }
    };
    auto add = [&](GameObject* o, const char* tag, int order) {
        auto* r = o->AddComponent<Ordered>();
        r->tag = tag;
        r->order = order;
        r->log = &log;
    };
    // Hierarchy order: a1 a2 (on a), c (a's child), b, e.
    GameObject* a = f.world.CreateObject("a");
    add(a, "a1", 0);
    add(a, "a2", 0);
    add(f.world.CreateObject("c", a), "c", -300);
    add(f.world.CreateObject("b"), "b", -100);
    add(f.world.CreateObject("e"), "e", 0);
    log.clear();
    f.Frame();
    Log expected;
    for (const char* pass : {"Start", "FixedUpdate", "Update", "LateUpdate"})
        for (const char* tag : {"c", "b", "a1", "a2", "e"}) expected.push_back(std::string(tag) + "." + pass);
    EXPECT_EQ(log, expected);

    // An object added later with a low order runs first from the next pass on.
    add(f.world.CreateObject("z"), "z", -200);
    log.clear();
    f.Frame();
    expected = {"z.Start"};
    for (const char* pass : {"FixedUpdate", "Update", "LateUpdate"})
        for (const char* tag : {"c", "z", "b", "a1", "a2", "e"}) expected.push_back(std::string(tag) + "." + pass);
    EXPECT_EQ(log, expected);
}

}  // namespace
}  // namespace engine::test
