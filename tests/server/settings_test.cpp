// Settings files: a mistyped or unusable setting stops the server instead of falling back silently.
#include "server/config/settings.h"

#include <gtest/gtest.h>

namespace {

// Feeds small JSON texts to ParseSettings: one valid text must parse, and each bad one must fail
// with a message containing its expected fragment. Matching the text, not just the failure, shows
// that the intended check refused it.
TEST(Settings, UnknownKeysWrongTypesAndUnusableValuesAreRefused) {
    EXPECT_TRUE(server::ParseSettings(R"({"argon2_opslimit":1,"require_identity_proof":false})", "s.json"));
    // The two reward arrays test different rules: the first has 3 entries instead of 11, while the
    // second has all 11 and fails only on its final -10.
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
        {R"({"ad1_reward_kind":3})", "goods kinds"},
        {R"({"duplicate_song_shoes":-1})", "cannot be negative"},
        {R"({"coupon_failure_limit":0})", "coupon_failure_limit"},
        {R"({"play_reward_shoes":[1,2,3]})", "11 entries"},
        {R"({"play_reward_exp_per_level":[0,1,2,3,4,5,6,7,8,9,-10]})", "negative amounts"},
        {R"({"open_play_ttl_seconds":5})", "open_play_ttl_seconds"},
    };
    for (const auto& c : bad) {
        const auto parsed = server::ParseSettings(c.text, "s.json");
        // ASSERT leaves the test here, because an accepted text has no error to read below.
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_NE(parsed.error().message.find(c.complaint), std::string::npos) << parsed.error().message;
    }
}

}  // namespace
