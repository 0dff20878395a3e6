// A bundle's templates nest by name whatever their order in the archive, its atlases reach the sprite
// library, and what cannot load is reported with the bundle and the template.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/program/bundle_content.h"
#include "engine/render/image.h"
#include "engine/render/render_device.h"
#include "engine/scene/component_registry.h"
#include "tools/rhythm_content/zip_writer.h"

namespace app {
namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Makes a real PNG of 4 by 4 opaque white pixels, 64 bytes of RGBA before encoding. SavePng writes
// to a path, so the bytes take a detour through a temporary file that is removed once read.
std::vector<uint8_t> PngBytes() {
    engine::Image image;
    image.width = image.height = 4;
    image.rgba.assign(4 * 4 * 4, 255);
    const auto path = std::filesystem::temp_directory_path() / "app_program_bundle_test.png";
    EXPECT_TRUE(engine::SavePng(image, path.string()));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(path);
    return bytes;
}

// Packs the entries into an archive in memory and opens it under the name "stage_c", the prefix
// that the error checks below look for.
std::shared_ptr<content::AssetBundle> Bundle(const std::vector<rhythm_content::ZipInput>& entries) {
    auto zip = rhythm_content::WriteZip(entries);
    EXPECT_TRUE(zip);
    auto bundle = content::AssetBundle::OpenBytes(*zip, "stage_c", "stage");
    EXPECT_TRUE(bundle);
    return *bundle;
}

// Five templates, of which three can load. Outer can be parsed only once Middle is known, and
// Middle only once Inner is, so a single pass in archive order would fail on the first entry.
TEST(BundleContent, TemplatesNestByNameInAnyOrder) {
    // "Outer" comes first in the archive but nests "Middle", which nests "Inner".
    auto bundle = Bundle({
        {"Outer.json", Bytes(R"({"name": "Outer", "children": [{"template": "Middle"}]})")},
        {"Middle.json", Bytes(R"({"name": "Middle", "children": [{"template": "Inner"}]})")},
        {"Inner.json", Bytes(R"({"name": "Inner"})")},
        {"Broken.json", Bytes(R"({"name": "Broken", "components": [{"type": "NoSuchComponent"}]})")},
        {"Orphan.json", Bytes(R"({"name": "Orphan", "children": [{"template": "Missing"}]})")},
    });
    // The registry is left empty, so the component type in Broken is unknown. The good templates
    // carry no components and do not need it.
    engine::ComponentRegistry registry;
    engine::TemplateLibrary library(registry);
    const auto errors = LoadAllTemplates(*bundle, library);
    EXPECT_NE(library.Find("Outer"), nullptr);
    EXPECT_NE(library.Find("Middle"), nullptr);
    EXPECT_NE(library.Find("Inner"), nullptr);
    EXPECT_EQ(library.Find("Broken"), nullptr);
    EXPECT_EQ(library.Find("Orphan"), nullptr);
    // One error per template that failed: the nested ones that had to wait for their children
    // leave none behind. Orphan's message must also name the child that was not found, since the
    // entry's own name would not tell what to add.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("stage_c/Broken.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("stage_c/Orphan.json"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("Missing"), std::string::npos) << errors[1];
}

// Both loaders read the same bundle and must share out its JSON entries: atlas descriptions go to
// the sprite library, the rest to the template library.
TEST(BundleContent, AtlasesAreNotTemplatesAndReachTheSprites) {
    auto bundle = Bundle({
        {"stage.json", Bytes(R"({"image": "stage.png", "sprites": {"dot": {"rect": [0, 0, 2, 2]}}})")},
        {"stage.png", PngBytes(), false},
        {"bad.json", Bytes(R"({"image": "missing.png", "sprites": {}})")},
        {"Panel.json", Bytes(R"({"name": "Panel"})")},
    });
    engine::ComponentRegistry registry;
    engine::TemplateLibrary library(registry);
    // No errors at all here, not even for bad.json: its missing image is the atlas loader's to
    // report.
    EXPECT_TRUE(LoadAllTemplates(*bundle, library).empty());
    EXPECT_NE(library.Find("Panel"), nullptr);
    EXPECT_EQ(library.Find("stage"), nullptr);

    // The null device lets the sprite library load textures without a window or a GPU.
    engine::NullRenderDevice device({64, 64});
    engine::SpriteLibrary sprites(device);
    const auto errors = AddAllAtlases(*bundle, sprites);
    EXPECT_NE(sprites.Find("dot"), nullptr);
    // The broken atlas is reported once and does not keep the good one from being added.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("stage_c/bad.json"), std::string::npos) << errors[0];
}

}  // namespace
}  // namespace app
