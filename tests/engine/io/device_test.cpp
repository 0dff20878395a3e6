// Device facts: locale parsing and overrides, the data folder, the stable device id, and opening web
// pages without a shell.
#include "engine/io/device.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/engine/io/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Device, LocaleTextsGiveLanguageAndCountry) {
    const struct {
        const char* text;
        const char* language;
        const char* country;
    } cases[] = {
        {"ko_KR.UTF-8", "ko", "KR"}, {"ja_JP", "ja", "JP"}, {"es-mx", "es", "MX"}, {"pt_BR.utf8@euro", "pt", "BR"},
        {"en", "en", ""},            {"C", "", ""},         {"POSIX", "", ""},     {"C.UTF-8", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const auto parts = engine::ParseLocale(c.text);
        EXPECT_EQ(parts.language, c.language) << c.text;
        EXPECT_EQ(parts.country, c.country) << c.text;
    }

    ScopedEnv all("LC_ALL", nullptr), messages("LC_MESSAGES", "th_TH.UTF-8"), lang("LANG", "ko_KR.UTF-8");
    EXPECT_EQ(engine::Device().Language(), "th");
    EXPECT_EQ(engine::Device().Country(), "TH");
    engine::DeviceSettings settings;
    settings.language = "vi";
    settings.country = "VN";
    EXPECT_EQ(engine::Device(settings).Language(), "vi");
    EXPECT_EQ(engine::Device(settings).Country(), "VN");
    ScopedEnv noMessages("LC_MESSAGES", nullptr), posix("LANG", "C");
    EXPECT_EQ(engine::Device().Language(), "en");  // the fallback
    EXPECT_EQ(engine::Device().Country(), "");
}

TEST(Device, DataFolderFollowsXdgDataHomeUnlessASettingGivesOne) {
    test::TempFolder folder;
    ScopedEnv xdg("XDG_DATA_HOME", folder.path().c_str());
    auto data = engine::Device().DataFolder();
    ASSERT_TRUE(data) << data.error().message;
    EXPECT_EQ(*data, folder.path() / "rhythm" / "datas");
    EXPECT_TRUE(fs::is_directory(*data));

    engine::DeviceSettings settings;
    settings.dataFolder = folder.path() / "elsewhere";
    EXPECT_EQ(*engine::Device(settings).DataFolder(), folder.path() / "elsewhere");
}

TEST(Device, DeviceIdIsMadeOnceAndKept) {
    test::TempFolder folder;
    engine::DeviceSettings settings;
    settings.dataFolder = folder.path();
    auto first = engine::Device(settings).DeviceId();
    ASSERT_TRUE(first) << first.error().message;
    EXPECT_EQ(first->size(), 32u);
    EXPECT_EQ(first->find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(*engine::Device(settings).DeviceId(), *first);

    test::TempFolder other;
    settings.dataFolder = other.path();
    EXPECT_NE(*engine::Device(settings).DeviceId(), *first);

    std::ofstream(other.path() / "device_id") << "garbage";  // replaced, not used
    const auto remade = engine::Device(settings).DeviceId();
    ASSERT_TRUE(remade);
    EXPECT_EQ(remade->size(), 32u);
}

TEST(Device, ModelAndVersionAreTexts) {
    EXPECT_FALSE(engine::Device().Model().empty());
    EXPECT_EQ(engine::Device::AppVersion().find_first_not_of("0123456789."), std::string::npos);
}

TEST(Device, OpenUrlPassesTheAddressAsOneArgumentWithoutAShellAndRefusesOthers) {
    test::TempFolder folder;
    const fs::path launcher = folder.path() / "launcher";
    const fs::path out = folder.path() / "argument";
    {
        std::ofstream script(launcher);
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > \"" << out.string() << ".part\"\nmv \"" << out.string()
               << ".part\" \"" << out.string() << "\"\n";
    }
    ::chmod(launcher.c_str(), 0700);
    engine::DeviceSettings settings;
    settings.browserLauncher = launcher.string();
    engine::Device device(settings);

    const std::string url = "https://example.org/help?q=$(touch%20pwned);x=`id`&y='z'";
    ASSERT_TRUE(device.OpenUrl(url));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!fs::exists(out) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a bounded wait for the child process
    std::ifstream in(out);
    const std::string seen((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(seen, "1|" + url);
    EXPECT_FALSE(fs::exists(folder.path() / "pwned"));

    for (const char* bad : {"http://example.org/", "file:///etc/passwd", "javascript:alert(1)", "-https://x",
                            "https://", "https://a b", "https://a\nb"})
        EXPECT_FALSE(device.OpenUrl(bad)) << bad;

    settings.browserLauncher = (folder.path() / "no-such-launcher").string();
    EXPECT_FALSE(engine::Device(settings).OpenUrl("https://example.org/"));
}

TEST(Device, QuitIsARequestTheFrameLoopReads) {
    engine::Device device;
    EXPECT_FALSE(device.QuitRequested());
    device.Quit();
    EXPECT_TRUE(device.QuitRequested());
}

}  // namespace
