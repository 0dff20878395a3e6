// The popup base on a screen's open-popup stack: consecutive depths, the newest on top, a re-open that
// moves a popup from the middle to the top, a close that gives its depths back, and a hidden popup
// whose Close changes nothing.
#include "app/popup/ui_base_popup.h"

#include <gtest/gtest.h>

#include "engine/render/panel.h"
#include "tests/app/support/app_world.h"

namespace {

class UIBasePopupTest : public ::testing::Test {
protected:
    // A popup with `layers` panels under a hidden root.
    app::UIBasePopup* Make(const std::string& name, int layers) {
        auto* root = w.world.CreateObject(name);
        root->SetActive(false);
        for (int i = 0; i < layers; ++i) w.world.CreateObject("Layer" + std::to_string(i), root)->AddComponent<engine::Panel>();
        auto* popup = root->AddComponent<app::UIBasePopup>();
        popup->set_openStack(&stack);
        return popup;
    }
    static std::vector<int> Depths(const app::UIBasePopup* p) {
        std::vector<int> out;
        for (const auto* panel : p->uiPanels) out.push_back(panel->depth);
        return out;
    }

    // Before the world: the popups leave the stack when the world destroys them.
    app::PopupDepthStack stack{{}, 10};
    app::test::AppWorld w;
};

TEST_F(UIBasePopupTest, ReopeningAPopupFromTheMiddleMovesItToTheTop) {
    auto* a = Make("A", 2);
    auto* b = Make("B", 1);
    auto* c = Make("C", 3);
    a->Open(false);
    b->Open(false);
    c->Open(false);
    EXPECT_EQ(Depths(a), (std::vector<int>{10, 11}));
    EXPECT_EQ(Depths(b), (std::vector<int>{12}));
    EXPECT_EQ(Depths(c), (std::vector<int>{13, 14, 15}));
    EXPECT_EQ(stack.nextDepth, 16);

    b->Open(true);
    EXPECT_EQ(stack.openList, (std::vector<app::UIBasePopup*>{a, c, b}));
    EXPECT_EQ(Depths(a), (std::vector<int>{10, 11}));
    EXPECT_EQ(Depths(c), (std::vector<int>{12, 13, 14}));
    EXPECT_EQ(Depths(b), (std::vector<int>{15}));
    EXPECT_EQ(stack.nextDepth, 16);

    // Opening an open popup without the flag moves it too, instead of stacking it twice.
    a->Open(false);
    EXPECT_EQ(stack.openList, (std::vector<app::UIBasePopup*>{c, b, a}));
    EXPECT_EQ(Depths(a), (std::vector<int>{14, 15}));
    EXPECT_EQ(stack.nextDepth, 16);
}

TEST_F(UIBasePopupTest, CloseGivesTheDepthsBackAndAHiddenPopupClosesNothing) {
    auto* a = Make("A", 2);
    auto* b = Make("B", 1);
    a->Open(false);
    b->Open(false);
    EXPECT_TRUE(b->Close());
    EXPECT_FALSE(b->IsOpen());
    EXPECT_EQ(stack.nextDepth, 12);
    EXPECT_EQ(stack.openList, (std::vector<app::UIBasePopup*>{a}));

    EXPECT_FALSE(b->Close());
    EXPECT_EQ(stack.nextDepth, 12);
    EXPECT_EQ(stack.openList, (std::vector<app::UIBasePopup*>{a}));

    // A re-open of a popup that is not on the stack renumbers nobody.
    b->Open(true);
    EXPECT_EQ(Depths(a), (std::vector<int>{10, 11}));
    EXPECT_EQ(Depths(b), (std::vector<int>{12}));
}

TEST_F(UIBasePopupTest, SetDepthAndSetMinDepth) {
    auto* a = Make("A", 3);
    EXPECT_EQ(a->SetDepth(40), 43);
    EXPECT_EQ(Depths(a), (std::vector<int>{40, 41, 42}));
    a->SetMinDepth(5);
    EXPECT_EQ(Depths(a), (std::vector<int>{35, 36, 37}));
}

}  // namespace
