// The settings file: a missing file is the defaults, each value is checked, and errors name file and key.
#include <gtest/gtest.h>

#include "app/program/client_settings.h"

namespace app {
namespace {

TEST(ClientSettings, ReadsKeysServerAndRate) {
    // The server is given without a final slash and comes back with one, so paths can be appended
    // to it directly.
    auto s = ClientSettings::Parse(R"({"keys": {"0": "Z", "9": "Keypad 3"}, "server": "https://h.example/g", "fixedHz": 500})",
                                   "settings.json");
    ASSERT_TRUE(s) << s.error().message;
    EXPECT_EQ(s->keys["9"], "Keypad 3");
    EXPECT_EQ(s->server, std::optional<std::string>("https://h.example/g/"));
    EXPECT_EQ(s->fixedHz, std::optional<int>(500));
}

TEST(ClientSettings, AMissingFileIsTheDefaults) {
    // A path that cannot be opened because nothing is there counts as success, not as an error.
    auto s = ClientSettings::Load("/nonexistent/settings.json");
    ASSERT_TRUE(s) << s.error().message;
    EXPECT_TRUE(s->keys.empty());
    // The optionals stay empty instead of holding a default number or address, so a caller can
    // tell "not set" from a chosen value.
    EXPECT_FALSE(s->server);
    EXPECT_FALSE(s->fixedHz);
}

TEST(ClientSettings, ErrorsNameTheFileAndTheKey) {
    const struct {
        const char* text;
        const char* named;
    } cases[] = {
        {"{", "settings.json: not JSON"},
        {"[]", "settings.json: expected a JSON object"},
        {R"({"keys": []})", "settings.json: keys"},
        {R"({"server": "http://h.example/"})", "settings.json: server"},
        {R"({"fixedHz": 12.5})", "settings.json: fixedHz"},
        {R"({"fixedHz": 5})", "settings.json: fixedHz"},
        {R"({"fixedhz": 500})", "settings.json: fixedhz: unknown setting"},
        {R"({"storePage": "http://store.example/"})", "settings.json: storePage: expected an https://"},
    };
    // Each text breaks one rule: 12.5 is not a whole number, 5 is out of range, and "fixedhz"
    // shows that keys are case-sensitive and unknown ones are refused.
    for (const auto& c : cases) {
        auto s = ClientSettings::Parse(c.text, "settings.json");
        ASSERT_FALSE(s) << c.text;
        EXPECT_NE(s.error().message.find(c.named), std::string::npos) << s.error().message;
    }
}

}  // namespace
}  // namespace app
