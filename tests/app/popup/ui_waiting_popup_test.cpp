// The busy indicator's spinner: the next sprite every 100 ms while shown, "001" again when shown anew,
// still while hidden.
#include "app/popup/ui_waiting_popup.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "tests/app/support/app_world.h"

namespace {

TEST(UIWaitingPopup, StepsThroughItsFourSpritesEvery100Ms) {
    app::test::AppWorld w;
    auto* root = w.Instantiate("commonpopup", "WaitingPopup");
    ASSERT_NE(root, nullptr);
    auto* spinner = root->Find("Spinner")->GetComponent<engine::SpriteRenderer>();
    auto* waiting = root->GetComponent<app::UIWaitingPopup>();

    root->SetActive(true);
    EXPECT_TRUE(waiting->isStarted);
    // At 60 frames a second a frame change lands on the first frame at or after each 100 ms.
    const struct { double at; const char* sprite; } cases[] = {
        {0.05, "001"}, {0.12, "002"}, {0.22, "003"}, {0.32, "004"}, {0.42, "001"}, {0.52, "002"}};
    double now = 0;
    for (const auto& c : cases) {
        w.Advance(c.at - now);
        now = c.at;
        EXPECT_EQ(spinner->sprite(), c.sprite) << c.at;
    }

    root->SetActive(false);
    EXPECT_FALSE(waiting->isStarted);
    w.Advance(0.5);
    EXPECT_EQ(spinner->sprite(), "002");
    root->SetActive(true);
    EXPECT_EQ(spinner->sprite(), "001");
    w.Advance(0.12);
    EXPECT_EQ(spinner->sprite(), "002");
}

}  // namespace
