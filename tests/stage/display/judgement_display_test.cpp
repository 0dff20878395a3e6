// The judgement caption, the combo caption and the combo number, as the stage's templates build them,
// driven by the judgement dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/sprite_renderer.h"
#include "stage/display/event_comber_number.h"
#include "stage/display/image_number_script.h"
#include "stage/display/new_kv_combo_text_script.h"
#include "stage/display/new_kv_judge_text_script.h"
#include "tests/stage/display/display_fixture.h"

namespace stage {
namespace {

using test::DisplayWorld;

// Grades as DisplayWorld::Judge takes them. They are not the caption's numbers: a miss is -1 here,
// while SpriteName gives grade_miss for 5 and an empty name for -1.
constexpr int kPerfect = 0, kMiss = -1;

// The three displays of the stage, started (and so hidden).
struct Displays : DisplayWorld {
    // These initialisers run after the DisplayWorld constructor, so the component registry and the
    // dispatcher are in place before a template is built. Make returns null on failure, which the
    // first test asserts against.
    engine::GameObject* judgeText = Make("stage", "JudgeText");
    engine::GameObject* comboText = Make("stage", "ComboText");
    engine::GameObject* comboNumber = Make("stage", "ComboNumber");
    Displays() { Frames(1); }

    // An empty path means the object itself. A missing child gives a marker text with its path, so
    // a comparison fails with a readable message instead of a null access.
    std::string Sprite(engine::GameObject* o, const std::string& path) const {
        engine::GameObject* t = path.empty() ? o : o->Find(path);
        return t ? t->GetComponent<engine::SpriteRenderer>()->sprite() : "<missing " + path + ">";
    }
    // Looks at the whole parent chain, so a child under an inactive parent counts as hidden. A
    // missing object counts as hidden too.
    bool Shown(engine::GameObject* o, const std::string& path = "") const {
        engine::GameObject* t = path.empty() ? o : o->Find(path);
        return t && t->activeInHierarchy();
    }
    // The digit sprites of display `n` (1-4 digits), highest first.
    std::vector<std::string> Digits(int n) const {
        std::vector<std::string> out;
        // Finds the highest place value of the display, then walks down. For n = 3 place becomes
        // 100, and the paths read are Number3/number100, Number3/number10 and Number3/number1.
        long long place = 1;
        for (int i = 1; i < n; ++i) place *= 10;
        for (; place >= 1; place /= 10)
            out.push_back(Sprite(comboNumber, "Number" + std::to_string(n) + "/number" + std::to_string(place)));
        return out;
    }
};

// Takes text rather than a digit because one sprite name can hold several digits, such as "12" for
// the leading part of 12345.
std::string Digit(const std::string& d) { return "ingame_combo_number_" + d; }

TEST(JudgementDisplays, NothingShowsBeforeAJudgementAndTheFirstComboShownIsFive) {
    Displays d;
    ASSERT_TRUE(d.judgeText && d.comboText && d.comboNumber);
    EXPECT_FALSE(d.Shown(d.judgeText));
    EXPECT_FALSE(d.Shown(d.comboText));
    EXPECT_TRUE(d.Shown(d.comboNumber));  // the holder; its displays are hidden
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(d.Shown(d.comboNumber, "Number" + std::to_string(n))) << n;

    // Four hits leave the combo at 4, one short of the first count shown; the judgement caption
    // has no such threshold and appears at once.
    for (int i = 0; i < 4; ++i) d.Judge(kPerfect);
    EXPECT_TRUE(d.Shown(d.judgeText));
    EXPECT_FALSE(d.Shown(d.comboText));
    EXPECT_FALSE(d.Shown(d.comboNumber, "Number1"));

    d.Judge(kPerfect);
    EXPECT_TRUE(d.Shown(d.comboText));
    EXPECT_TRUE(d.Shown(d.comboNumber, "Number1"));
    EXPECT_EQ(d.Digits(1), std::vector<std::string>{Digit("5")});
    // The holder's state number is one less than the digit count, so the one-digit display belongs
    // to ComboNumber0.
    EXPECT_TRUE(d.comboNumber->GetComponent<engine::Animator>()->IsInState("ComboNumber0"));
    EXPECT_TRUE(d.comboText->GetComponent<engine::Animator>()->IsInState("ComboText"));
    // They stay up (on their last frame) after their animations.
    d.Frames(120);
    EXPECT_TRUE(d.Shown(d.comboText));
    EXPECT_TRUE(d.Shown(d.judgeText));
    EXPECT_TRUE(d.Shown(d.comboNumber, "Number1"));
}

TEST(JudgementDisplays, TheCaptionShowsEachJudgementAndRestartsItsAnimation) {
    const struct {
        int judgement;
        const char* sprite;
    } captions[] = {{0, "grade_RBperfect"}, {1, "grade_perfect"}, {2, "grade_great"}, {3, "grade_good"},
                    {4, "grade_bad"},       {5, "grade_miss"},    {-1, ""},           {6, ""}};
    for (const auto& c : captions) EXPECT_EQ(NewKVJudgeTextScript::SpriteName(c.judgement), c.sprite) << c.judgement;

    Displays d;
    auto* animator = d.judgeText->GetComponent<engine::Animator>();
    auto* caption = d.judgeText->Find("Caption")->GetComponent<engine::SpriteRenderer>();
    d.Judge(kMiss);
    EXPECT_EQ(caption->sprite(), "grade_miss");
    EXPECT_TRUE(animator->IsInState("JudgeText"));
    // 12 frames are 0.2 s, enough to move the animation visibly away from its start before the
    // next judgement.
    d.Frames(12);
    EXPECT_GT(animator->NormalizedTime(), 0.2f);
    d.Judge(kPerfect);
    // The expected name comes from the player's own judgement, so this test doesn't fix which
    // caption grade 0 leads to.
    EXPECT_EQ(caption->sprite(), NewKVJudgeTextScript::SpriteName(d.driver.player().Judgment()));
    // The animator was already in this state, so a time of 0 shows a real restart. No frame has
    // run since the judgement, hence the exact comparison.
    EXPECT_EQ(animator->NormalizedTime(), 0);
    EXPECT_TRUE(caption->enabled());
    // No judgement: no caption (an empty sprite name would draw a plain rectangle).
    d.driver.mutable_player().set_Judgment(-1);
    // Called directly, so that no new tap is judged between setting -1 and updating the caption.
    d.judgeText->GetComponent<NewKVJudgeTextScript>()->JudgeTextUpdate();
    EXPECT_FALSE(caption->enabled());
}

TEST(JudgementDisplays, TheComboNumberUsesTheDisplayOfItsLength) {
    const struct {
        int count;
        int display;  // 1-4 digits
        std::vector<std::string> digits;  // highest position first
    } cases[] = {
        {7, 1, {"7"}},
        {10, 2, {"1", "0"}},
        {45, 2, {"4", "5"}},
        {999, 3, {"9", "9", "9"}},
        {1000, 4, {"1", "0", "0", "0"}},
        // More digits than the display has: the highest sprite takes the leading ones together.
        {12345, 4, {"12", "3", "4", "5"}},
    };
    for (const auto& c : cases) {
        // A fresh set for each count, so a display opened by an earlier case can't be mistaken for
        // one opened by this case.
        Displays d;
        // The handler is called by hand, which reaches counts such as 12345 without judging that
        // many taps. There the thousands sprite gets 12345 / 1000 = 12, and the other three get 3,
        // 4 and 5.
        d.comboNumber->GetComponent<EventComberNumber>()->ComboCountHandeler(c.count);
        std::vector<std::string> expected;
        for (const auto& digit : c.digits) expected.push_back(Digit(digit));
        EXPECT_EQ(d.Digits(c.display), expected) << c.count;
        EXPECT_TRUE(d.comboNumber->GetComponent<engine::Animator>()->IsInState("ComboNumber" + std::to_string(c.display - 1)))
            << c.count;
        for (int n = 1; n <= 4; ++n)
            EXPECT_EQ(d.Shown(d.comboNumber, "Number" + std::to_string(n)), n == c.display) << c.count << " display " << n;
        // Two animators work together: the holder's state tells which display is in use, and the
        // display's own one plays the number's animation under the same state name for every
        // length.
        auto* own = d.comboNumber->Find("Number" + std::to_string(c.display))->GetComponent<engine::Animator>();
        EXPECT_TRUE(own->IsInState("ComboNumber")) << c.count;
    }
    // A count that grows from 9 to 10 moves to the two-digit display; the one-digit one is hidden again
    // by the holder's state and keeps its last number.
    Displays d;
    auto* number = d.comboNumber->GetComponent<EventComberNumber>();
    number->ComboCountHandeler(9);
    number->ComboCountHandeler(10);
    // The holder's animation does the hiding, so frames have to run before the one-digit display
    // is looked at.
    d.Frames(2);
    EXPECT_FALSE(d.Shown(d.comboNumber, "Number1"));
    EXPECT_TRUE(d.Shown(d.comboNumber, "Number2"));
    EXPECT_EQ(d.Digits(1), std::vector<std::string>{Digit("9")});
}

TEST(JudgementDisplays, AMissRunShowsInRedAndAComboInWhite) {
    Displays d;
    auto* caption = d.comboText->Find("Caption")->GetComponent<engine::SpriteRenderer>();
    // Misses in a row are counted like a combo: the fifth brings up the caption, and the number
    // shows 5.
    for (int i = 0; i < 5; ++i) d.Judge(kMiss);
    EXPECT_TRUE(d.Shown(d.comboText));
    EXPECT_FLOAT_EQ(caption->color.r, 1);
    EXPECT_FLOAT_EQ(caption->color.g, 0.3f);
    EXPECT_FLOAT_EQ(caption->color.b, 0.3f);
    EXPECT_EQ(d.Digits(1), std::vector<std::string>{Digit("5")});
    // The hits start a count of their own, and five of them reach the threshold again. Red is 1 in
    // both tints, so green and blue tell them apart.
    for (int i = 0; i < 5; ++i) d.Judge(kPerfect);
    EXPECT_FLOAT_EQ(caption->color.g, 1);
    EXPECT_FLOAT_EQ(caption->color.b, 1);
}

TEST(JudgementDisplays, DisplaysLeaveTheDispatcherWhenDestroyed) {
    Displays d;
    d.world.Destroy(d.judgeText);
    d.world.Destroy(d.comboText);
    d.world.Destroy(d.comboNumber);
    // A frame is run before the lists are read, so that any destruction put off to the frame's end
    // has happened as well.
    d.Frames(1);
    EXPECT_TRUE(d.mgr->JudgementUpdatehandler.empty());
    EXPECT_TRUE(d.mgr->ComboCounthandler.empty());
    EXPECT_TRUE(d.mgr->Colorhandler.empty());
    // Six hits pass the threshold of five, so the combo and colour handlers would be due as well
    // as the caption's. A handler left behind would be called on a destroyed object.
    for (int i = 0; i < 6; ++i) d.Judge(kPerfect);  // nothing left to reach
}

TEST(ImageNumberScript, DigitSpritesFromTheHighestPositionDown) {
    DisplayWorld w;
    auto* root = w.world.CreateObject("Number");
    // The children exist before the script is added, so it can find them whenever it collects its
    // digits. Each name ends in the place value it shows.
    for (const char* name : {"number1", "number10", "number100"})
        w.world.CreateObject(name, root)->AddComponent<engine::SpriteRenderer>();
    auto* number = root->AddComponent<ImageNumberScript>();
    auto digit = [&](const char* name) { return root->Find(name)->GetComponent<engine::SpriteRenderer>()->sprite(); };
    // 45 on three positions gives 0, 4 and 5: the unused hundreds position shows a zero rather
    // than staying blank.
    number->SetNumber(45);
    EXPECT_EQ(number->mNumbers.size(), 3u);
    EXPECT_EQ(digit("number100"), "ingame_combo_number_0");
    EXPECT_EQ(digit("number10"), "ingame_combo_number_4");
    EXPECT_EQ(digit("number1"), "ingame_combo_number_5");
    // Two placeholders check that every {0} in the format is replaced, not just the first.
    number->mNumberStringFormat = "digit_{0}_{0}";
    number->SetNumber(7);
    EXPECT_EQ(digit("number1"), "digit_7_7");
    // Without a format nothing changes.
    number->mNumberStringFormat.clear();
    number->SetNumber(3);
    EXPECT_EQ(digit("number1"), "digit_7_7");
}

}  // namespace
}  // namespace stage
