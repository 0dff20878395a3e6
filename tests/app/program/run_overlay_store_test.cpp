// Overrides of one run: the play settings see them, the saved store never does.
#include <gtest/gtest.h>

#include "app/program/run_overlay_store.h"
#include "online/game/preference_bridge.h"
#include "chart/play_setting.h"
#include "tests/support/memory_preferences.h"

namespace app {
namespace {

TEST(RunOverlayStore, PinnedKeysStayOutOfTheSavedStore) {
    ::test::MemoryPreferences saved;  // the saved store
    saved.SetBool("PS_PortraitMode", false);
    saved.SetInt("PS_Speed", 450);
    RunOverlayStore run(saved);
    run.PinBool("PS_PortraitMode", true);
    run.PinInt("PS_BtnType", 1);

    online::PreferenceBridge bridge;
    bridge.Attach(&run);
    Data::PlaySetting setting(bridge);
    setting.Load();
    EXPECT_TRUE(setting.IsPortraitMode());
    EXPECT_EQ(setting.BtnType(), 1);
    EXPECT_EQ(setting.Speed(), 450);  // read through

    const int writesBefore = saved.Writes();
    setting.set_IsPortraitMode(false);  // changes during the run stay in the run
    setting.set_BtnType(0);
    setting.set_Speed(500);             // an unpinned change is saved
    EXPECT_EQ(saved.Writes(), writesBefore + 1);
    EXPECT_EQ(saved.GetInt("PS_Speed", 0), 500);
    EXPECT_FALSE(saved.Has("PS_BtnType"));
    EXPECT_FALSE(run.GetBool("PS_PortraitMode", true));
    EXPECT_EQ(run.GetInt("PS_BtnType", -1), 0);
}

}  // namespace
}  // namespace app
