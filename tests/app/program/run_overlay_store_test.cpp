// Overrides of one run: the play settings see them, the saved store never does.
#include <gtest/gtest.h>

#include "app/program/run_overlay_store.h"
#include "chart/memory_preference_store.h"
#include "online/game/preference_bridge.h"
#include "chart/play_setting.h"

namespace app {
namespace {

// Stacks the run's overlay on a saved store and drives it through PlaySetting and its bridge, the
// way settings are read and written in play, then looks at both stores to see where each value
// went.
TEST(RunOverlayStore, PinnedKeysStayOutOfTheSavedStore) {
    // The saved store, as the engine's store interface.
    struct Saved final : engine::PreferenceStore {
        // Forwards to the in-memory store, which counts its writes and can tell whether a key
        // exists; the checks below need both.
        Utility::MemoryPreferenceStore m;
        int GetInt(const std::string& k, int d) const override { return m.GetInt(k, d); }
        float GetFloat(const std::string& k, float d) const override { return m.GetFloat(k, d); }
        bool GetBool(const std::string& k, bool d) const override { return m.GetBool(k, d); }
        std::string GetString(const std::string& k, const std::string& d) const override { return m.GetString(k, d); }
        void SetInt(const std::string& k, int v) override { m.SetInt(k, v); }
        void SetFloat(const std::string& k, float v) override { m.SetFloat(k, v); }
        void SetBool(const std::string& k, bool v) override { m.SetBool(k, v); }
        void SetString(const std::string& k, const std::string& v) override { m.SetString(k, v); }
        int Writes() const { return m.Writes(); }
        bool Has(const std::string& k) const { return m.Has(k); }
    } saved;
    saved.SetBool("PS_PortraitMode", false);
    saved.SetInt("PS_Speed", 450);
    RunOverlayStore run(saved);
    // One pin covers a saved value with its opposite, the other gives a value to a key that the
    // saved store does not have.
    run.PinBool("PS_PortraitMode", true);
    run.PinInt("PS_BtnType", 1);

    online::PreferenceBridge bridge;
    bridge.Attach(&run);
    Data::PlaySetting setting(bridge);
    setting.Load();
    EXPECT_TRUE(setting.IsPortraitMode());
    EXPECT_EQ(setting.BtnType(), 1);
    EXPECT_EQ(setting.Speed(), 450);  // read through

    // Taken after the seeding and the Load, so the difference counts just the three setters below.
    // Two of them touch pinned keys, so one write is expected.
    const int writesBefore = saved.Writes();
    setting.set_IsPortraitMode(false);  // changes during the run stay in the run
    setting.set_BtnType(0);
    setting.set_Speed(500);             // an unpinned change is saved
    EXPECT_EQ(saved.Writes(), writesBefore + 1);
    EXPECT_EQ(saved.GetInt("PS_Speed", 0), 500);
    EXPECT_FALSE(saved.Has("PS_BtnType"));
    EXPECT_FALSE(run.GetBool("PS_PortraitMode", true));
    // The saved store has no such key and the fallback is -1, so the 0 can come only from the
    // overlay: the setter replaced the pinned 1.
    EXPECT_EQ(run.GetInt("PS_BtnType", -1), 0);
}

}  // namespace
}  // namespace app
