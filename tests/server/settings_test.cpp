// Settings files: a mistyped or unusable setting stops the server instead of falling back silently.
#include "server/config/settings.h"

#include <gtest/gtest.h>

namespace {

TEST(Settings, UnknownKeysWrongTypesAndUnusableValuesAreRefused) {
    EXPECT_TRUE(server::ParseSettings(R"({"argon2_opslimit":1,"require_identity_proof":false})", "s.json"));
    const struct {
        const char* text;
        const char* complaint;
    } bad[] = {
        {R"({"argon2_opslimt":1})", "unknown setting \"argon2_opslimt\""},
        {R"({"require_identity_proof":1})", "wrong type"},
        {R"({"public_base_url":"http://host/"})", "public_base_url"},
        {R"({"threads":0})", "threads"},
        {R"({"auth_failure_limit":0})", "positive"},
        {"[]", "not a JSON object"},
    };
    for (const auto& c : bad) {
        const auto parsed = server::ParseSettings(c.text, "s.json");
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_NE(parsed.error().find(c.complaint), std::string::npos) << parsed.error();
    }
}

}  // namespace
