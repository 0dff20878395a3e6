// The patch screen of assets/templates/login/PatchUI.json: the size popup asks before a download, Enter
// (the focus group's default) confirms it and the back key (its cancel) quits; the label and the bar
// follow the progress and the screen goes when the patch is done.
#include <fstream>
#include <sstream>

#include "content/patch/patch_components.h"
#include "content/patch/patch_popup.h"
#include "engine/render/fill_image.h"
#include "engine/render/label.h"
#include "engine/scene/template.h"
#include "engine/ui/focus_group.h"
#include "engine/ui/ui_components.h"
#include "tests/content/patch/patch_fixture.h"

namespace patch_test {
namespace {

// Runs the patcher inside its real screen template and answers the size popup as a player would.
// SetUp serves one archive of about 1.5 MB, so there is a download to ask about. Open builds the
// world and the screen, starts the patcher and steps frames until the popup is active, so a test
// calls it before using the pointers it fills. The test then submits or backs out through the
// popup's focus group and checks the labels, the hooks and the data folder.
class PatchScreenTest : public PatchTest {
protected:
    void SetUp() override {
        PatchTest::SetUp();
        // This has to follow the base SetUp, which resets the settings and turns automatic
        // confirmation on.
        content::PatchSystem::settings.autoConfirm = false;
        std::string big(1572864, 'b');
        std::uint32_t seed = 1;
        // The unsigned arithmetic wraps by definition, so every run gets the same bytes. The top
        // byte is taken because the low bits of such a generator repeat quickly; the first seed,
        // 1015568748, gives 60.
        for (char& c : big) c = static_cast<char>((seed = seed * 1664525u + 1013904223u) >> 24);  // does not shrink
        const std::string zip = Zip({{"patchfile.txt", ""}, {"big.bin", big}});
        Serve("Android/ZipFile/data.zip", zip);
        Serve("Android/ZipFile/zipfile.txt", ArchiveLine("data.zip", zip));
        // The server's file list is as empty as the one in the archive, so the archive is the
        // whole download.
        Serve("Android/Patch/patchfile.txt", "");
        zipSize_ = zip.size();
    }

    // The screen made from the template, its patch started; frames until the popup asks.
    void Open() {
        // The component types are registered with the world first, because the template is parsed
        // against its registry.
        world_ = std::make_unique<test::SteppedWorld>(test::WorldOptions{
            .components = {&engine::RegisterEngineComponents, &content::RegisterPatchComponents}});
        std::ifstream in(std::filesystem::path(RHYTHM_ASSETS_DIR) / "templates/login/PatchUI.json");
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = engine::Template::Parse(text.str(), "PatchUI", world_->registry());
        ASSERT_TRUE(parsed.ok()) << parsed.error().message;
        auto root = parsed->Instantiate(world_->world());
        ASSERT_TRUE(root.ok()) << root.error().message;
        patcher_ = (*root)->GetComponent<content::PatchSystem>();
        ASSERT_NE(patcher_, nullptr);
        // The data folder is set before Run, so the patch works in the test's own folder.
        patcher_->SetDataFolder(Datas());
        screen_ = world_->world().FindByPath("PatchUI/Screen");
        popup_ = world_->world().FindByPath("PatchUI/Screen/PatchPopup");
        ASSERT_TRUE(screen_ && popup_);
        patcher_->Run();
        ASSERT_TRUE(world_->RunUntil([this] { return popup_->activeInHierarchy(); }, 5));
        world_->Frames(2);
    }
    std::string LabelText(const std::string& path) const {
        auto* object = world_->world().FindByPath(path);
        auto* label = object ? object->GetComponent<engine::Label>() : nullptr;
        return label ? label->text() : "<none>";
    }

    std::unique_ptr<test::SteppedWorld> world_;
    content::PatchSystem* patcher_ = nullptr;
    engine::GameObject* screen_ = nullptr;
    engine::GameObject* popup_ = nullptr;
    std::size_t zipSize_ = 0;
};

TEST_F(PatchScreenTest, EnterConfirmsTheSizeAndTheScreenFollowsThePatch) {
    Open();
    EXPECT_TRUE(screen_->activeInHierarchy());
    EXPECT_EQ(LabelText("PatchUI/Screen/Progress/Desc"), "0.0% (0.00 KB / " + content::PatchSizeText(zipSize_) + ")");
    // Guards the test data: an archive that had shrunk would no longer start with 1.5.
    EXPECT_EQ(content::PatchSizeText(zipSize_).substr(0, 3), "1.5");
    EXPECT_EQ(LabelText("PatchUI/Screen/PatchPopup/Frame/Size"), content::PatchSizeText(zipSize_));
    // The fixture's getString returns unknown keys unchanged, so the label shows the key itself.
    EXPECT_EQ(LabelText("PatchUI/Screen/PatchPopup/Frame/Desc"), "Patch.Size");
    EXPECT_EQ(LabelText("PatchUI/Screen/PatchPopup/Frame/OK/Text"), "Popup.OK");
    world_->Frames(30);
    EXPECT_FALSE(patcher_->Finished());  // it waits for the player
    EXPECT_EQ(connects, 1);

    auto* group = popup_->GetComponent<engine::UiFocusGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->Submit());  // what Enter does
    ASSERT_TRUE(world_->RunUntil([this] { return patcher_->Finished(); }, 30));
    EXPECT_EQ(patcher_->State(), content::PatchSystem::PATCHSTATE::End) << patcher_->LastError();
    EXPECT_FALSE(screen_->activeInHierarchy());
    // Tests the popup's own flag, since activeInHierarchy would be false anyway once its parent
    // screen is off.
    EXPECT_FALSE(popup_->activeSelf());
    auto* fill = world_->world().FindByPath("PatchUI/Screen/Progress/Fill")->GetComponent<engine::FillImage>();
    EXPECT_FLOAT_EQ(fill->fill_amount(), 1.0f);
    const std::string size = content::PatchSizeText(zipSize_);
    EXPECT_EQ(LabelText("PatchUI/Screen/Progress/Desc"), "100.0% (" + size + " / " + size + ")");
    EXPECT_EQ(Data("big.bin").size(), 1572864u);
    EXPECT_EQ(quits, 0);
}

TEST_F(PatchScreenTest, TheBackKeyAtTheSizePopupQuitsAndDownloadsNothing) {
    Open();
    auto* group = popup_->GetComponent<engine::UiFocusGroup>();
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->Back());  // what Escape does
    ASSERT_TRUE(world_->RunUntil([this] { return patcher_->Finished(); }, 5));
    EXPECT_TRUE(patcher_->Failed());
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(popup_->activeSelf());
    // The archive list had to be read to show a size, but the archive itself was not requested.
    EXPECT_EQ(Requests("Android/ZipFile/data.zip"), 0);
    EXPECT_FALSE(Has("patchversion"));
}

}  // namespace
}  // namespace patch_test
