// The demo templates under assets/templates/ pass the content builder's checks (the game's own tests
// parse them with its components).
#include <gtest/gtest.h>

#include "tools/rhythm_content/template_source.h"

namespace {

TEST(DemoTemplates, EveryTemplatePassesTheBuildersShapeCheck) {
    auto templates = rhythm_content::ReadTemplateSources(std::filesystem::path(RHYTHM_ASSETS_DIR) / "templates");
    ASSERT_TRUE(templates.ok()) << templates.error().message;
}

}  // namespace
