// The command line: the stage mode's arguments, overrides, and the errors that name the argument.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program/program_options.h"

namespace app {
namespace {

// The options, or the error's message.
struct Parsed {
    // Parse reports success through status and fills options through a reference, so the two are
    // kept side by side. The arrow operator does not check status; test the object as a bool
    // before reading options, and call error() only after a failure.
    engine::Status status;
    ProgramOptions options;
    explicit operator bool() const { return status.ok(); }
    const ProgramOptions* operator->() const { return &options; }
    const engine::Error& error() const { return status.error(); }
};

// Puts a program name in argv[0], as main would receive it, so the first real argument sits at
// index 1. The c_str pointers stay valid during the call because args is a local copy that is not
// changed after they are taken.
Parsed Parse(std::vector<std::string> args) {
    std::vector<const char*> argv{"rhythm"};
    for (const auto& a : args) argv.push_back(a.c_str());
    Parsed p;
    p.status = ProgramOptions::Parse(static_cast<int>(argv.size()), argv.data(), p.options);
    return p;
}

TEST(ProgramOptions, StageModeWithEngineOptionsAndOverrides) {
    auto o = Parse({"--stage", "s002", "--type", "double", "--level", "9", "--auto", "--portrait", "--btn-type", "1",
                    "--headless", "--virtual-time", "--data", "/tmp/d", "--server", "https://example.org/game"});
    ASSERT_TRUE(o) << o.error().message;
    ASSERT_TRUE(o->stage);
    EXPECT_EQ(o->stage->song, "s002");
    // The word "double" is stored as the number 1.
    EXPECT_EQ(o->stage->type, 1);
    EXPECT_EQ(o->stage->level, 9);
    EXPECT_TRUE(o->stage->autoPlay);
    // Portrait and button type are optionals, so "not given" stays distinct from false or 0 and
    // need not override a saved setting.
    EXPECT_EQ(o->stage->portrait, std::optional<bool>(true));
    EXPECT_EQ(o->stage->btnType, std::optional<int>(1));
    EXPECT_TRUE(o->host.headless);
    EXPECT_TRUE(o->host.virtual_time);
    EXPECT_EQ(o->dataDir, std::optional<std::string>("/tmp/d"));
    EXPECT_EQ(o->serverUrl, std::optional<std::string>("https://example.org/game/"));  // a base ends in "/"
    // Tells an explicit rate from the default, since host.fixed_hz alone cannot show whether the
    // user asked for it.
    EXPECT_FALSE(o->fixedHzGiven);
}

TEST(ProgramOptions, WithoutStageTheOverridesAreLeftUnset) {
    auto o = Parse({"--fixed-hz", "500"});
    ASSERT_TRUE(o) << o.error().message;
    EXPECT_FALSE(o->stage);
    EXPECT_TRUE(o->fixedHzGiven);
    EXPECT_EQ(o->host.fixed_hz, 500);
    EXPECT_FALSE(o->untilScene);
    auto until = Parse({"--headless", "--until-scene", "SelectMusic"});
    ASSERT_TRUE(until) << until.error().message;
    EXPECT_EQ(until->untilScene, std::optional<std::string>("SelectMusic"));
    auto road = Parse({"--sign-in", "email:a@b.example", "--nickname", "Kim"});
    ASSERT_TRUE(road) << road.error().message;
    ASSERT_TRUE(road->signIn);
    EXPECT_EQ(road->signIn->kind, app::SignInRequest::Kind::Email);
    EXPECT_EQ(road->signIn->email, "a@b.example");
    EXPECT_EQ(road->nickname, std::optional<std::string>("Kim"));
}

TEST(ProgramOptions, InjectedKeysOnTheWallClockOrInGameTime) {
    for (bool virtualTime : {false, true}) {
        // The value -12.5 starts with a dash like an option does, yet it must be taken as the
        // argument of --inject-keys, with its sign and fraction kept.
        std::vector<std::string> args{"--stage", "s002", "--type", "single", "--level", "3", "--inject-keys", "-12.5"};
        if (virtualTime) args.push_back("--virtual-time");
        auto o = Parse(args);
        ASSERT_TRUE(o) << o.error().message;
        EXPECT_EQ(o->host.virtual_time, virtualTime);
        ASSERT_TRUE(o->stage);
        EXPECT_EQ(o->stage->injectKeysMs, std::optional<double>(-12.5));
    }
}

// The rows cover several kinds of mistake: a value that is malformed or out of range, a value
// missing at the end of the line, an option that needs --stage, such as --auto alone, and pairs
// that exclude each other, such as --sign-in with --stage. A new option with any of these limits
// belongs here too.
TEST(ProgramOptions, BadArgumentsAreNamed) {
    const struct {
        std::vector<std::string> args;
        std::string named;
    } cases[] = {
        {{"--stage", "s002", "--type", "triple", "--level", "3"}, "--type triple"},
        {{"--stage", "s002", "--type", "single", "--level", "zero"}, "--level"},
        {{"--stage", "s002", "--type", "single", "--level", "0"}, "--level"},
        {{"--stage", "s002", "--level", "3"}, "--type"},
        {{"--stage", "s002", "--type", "single"}, "--level"},
        {{"--stage"}, "--stage"},
        {{"--stage", "s002", "--type", "single", "--level", "3", "--btn-type", "2"}, "--btn-type"},
        {{"--auto"}, "--auto"},
        {{"--coupon", "K"}, "--coupon"},
        {{"--bogus"}, "--bogus"},
        {{"--data"}, "--data"},
        {{"--server", "ftp://x/"}, "--server ftp://x/"},
        {{"--fps", "0"}, "--fps"},
        {{"--until-scene"}, "--until-scene"},
        {{"--sign-in", "facebook"}, "--sign-in facebook"},
        {{"--sign-in", "email:"}, "--sign-in email:"},
        {{"--nickname"}, "--nickname"},
        {{"--sign-in", "guest", "--stage", "s002", "--type", "single", "--level", "3"}, "--sign-in"},
        {{"--until-scene", "MainStage", "--stage", "s002", "--type", "single", "--level", "3"}, "--until-scene"},
        {{"--stage", "s002", "--type", "single", "--level", "3", "--inject-keys", "20", "--auto"}, "--inject-keys and --auto"},
        {{"--stage", "s002", "--type", "single", "--level", "3", "--inject-keys", "1001"}, "--inject-keys"},
        {{"--inject-keys", "20"}, "--inject-keys"},
    };
    for (const auto& c : cases) {
        auto o = Parse(c.args);
        ASSERT_FALSE(o) << c.named;
        // The expected text may stand anywhere in the message, so the wording around it can change
        // freely. Rows such as "--type triple" also require the rejected value to be repeated next
        // to its option, while "--level" asks for the name alone.
        EXPECT_NE(o.error().message.find(c.named), std::string::npos) << o.error().message;
    }
}

}  // namespace
}  // namespace app
