// The in-stage option display: the three items of the play from the cheer table, and the miss-defence
// label following the charges spent.
#include "stage/manager/ui_option.h"

#include <gtest/gtest.h>

#include "engine/render/label.h"
#include "tests/stage/manager/stage_manager_fixture.h"

namespace stage {
namespace {

// The display does not exist until Show is called. Settings and cheer rows therefore have to be in
// place before Show, and Text may be used only after it.
struct OptionFixture : test::StageFixture {
    engine::GameObject* display = nullptr;
    UIOption* option = nullptr;
    engine::GameObject* chartObject = nullptr;
    test::FakeChart* driver = nullptr;

    OptionFixture() {
        // The looked-up texts differ from their keys, by the word Luck here and by the small x
        // below, so a display that formatted the key itself would fail.
        services.strings["+{0}%"] = "Luck +{0}%";
        services.strings["X{0}"] = "x{0}";
        // The key is the item (0 miss defence, 1 luck rise, 2 SSS reward) followed by the value
        // set for it in the play settings.
        services.cheers[{0, 2}] = 1500;
        services.cheers[{1, 1}] = 5;
        // The driver exists before any display, since the option is not handed it and has to find
        // it to put its handler there.
        chartObject = world->CreateObject("Driver");
        driver = chartObject->AddComponent<test::FakeChart>();
    }
    // Builds the labels first, links them to the component and then runs one frame, after which
    // the texts can be read.
    void Show(bool withSecondLabel = true) {
        display = world->CreateObject("Option");
        for (const char* name : {"Option01", "Option02", "Option03"}) {
            if (!withSecondLabel && std::string(name) == "Option02") continue;
            world->CreateObject(name, display)->AddComponent<engine::Label>();
        }
        option = display->AddComponent<UIOption>();
        option->Option01 = display->Find("Option01");
        option->Option02 = display->Find("Option02");
        option->Option03 = display->Find("Option03");
        Frame();
    }
    // The named label must exist: the result of Find is used unchecked, so this must not be asked
    // for Option02 when it was left out.
    std::string Text(const char* name) const { return display->Find(name)->GetComponent<engine::Label>()->text(); }
};

TEST(UIOption, ShowsTheItemsOfThePlayFromTheCheerTable) {
    // In the second case miss defence 2 finds row {0, 2} with 1500, shown as 1,500, and luck rise
    // 1 finds row {1, 1} with 5. A key without a row counts as 0.
    const struct {
        int missDefence, luckRise, sssReward;
        const char *miss, *luck, *sss;
    } cases[] = {
        {0, 0, 0, "0", "Luck +0%", "x0"},
        {2, 1, 0, "1,500", "Luck +5%", "x0"},
        {3, 2, 2, "0", "Luck +0%", "x0"},  // no cheer rows for these keys
    };
    for (const auto& c : cases) {
        OptionFixture f;
        f.settings.set_MissDefence(c.missDefence);
        f.settings.set_LuckRise(c.luckRise);
        f.settings.set_SSSReward(c.sssReward);
        f.Show();
        EXPECT_EQ(f.Text("Option01"), c.miss) << c.missDefence;
        EXPECT_EQ(f.Text("Option02"), c.luck) << c.luckRise;
        EXPECT_EQ(f.Text("Option03"), c.sss) << c.sssReward;
    }
}

TEST(UIOption, TheMissDefenceLabelFollowsTheChargesLeftAndAMissingLabelIsSkipped) {
    OptionFixture f;
    f.settings.set_MissDefence(2);
    f.settings.set_SSSReward(1);
    f.services.cheers[{2, 1}] = 3;
    f.Show(/*withSecondLabel=*/false);
    EXPECT_EQ(f.Text("Option03"), "x3");
    // Asserted first, because the handler is called on the next line.
    ASSERT_TRUE(f.driver->missDefence);
    // The number passed is shown as it is, in place of the 1500 the label took from the table.
    f.driver->missDefence(1);
    EXPECT_EQ(f.Text("Option01"), "1");
    f.driver->missDefence(0);
    EXPECT_EQ(f.Text("Option01"), "0");
    f.world->Destroy(f.display);
    // Destruction has to be flushed before the handler is checked; it must be gone by then, or the
    // driver would call into a destroyed display.
    f.world->FlushDestroyed();
    EXPECT_FALSE(f.driver->missDefence) << "the handler goes with the display";
}

TEST(UIOption, CountsAreGroupedByThousands) {
    // 999 and 1000 stand on either side of the first comma, and the minus sign of -45000 must not
    // count as a digit when grouping.
    const struct {
        int64_t value;
        const char* text;
    } cases[] = {{0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-45000, "-45,000"}};
    for (const auto& c : cases) EXPECT_EQ(UIOption::FormatCount(c.value), c.text);
}

}  // namespace
}  // namespace stage
