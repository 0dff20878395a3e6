// Facts about the device and the few things the game asks of it: the data folder, language and country,
// a stable random device id, the model, the app version, opening a web page, and quitting.
#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/result.h"

namespace engine {

struct DeviceSettings {
    std::string appName = "rhythm";
    std::optional<std::filesystem::path> dataFolder;  // overrides $XDG_DATA_HOME/<app>/datas/
    std::optional<std::string> language;              // overrides the locale's, e.g. "ko"
    std::optional<std::string> country;               // overrides the locale's, e.g. "KR"
    std::string browserLauncher = "xdg-open";         // run with the URL as its one argument
};

struct LocaleParts {
    std::string language;  // lower-case ISO 639, "" when unknown
    std::string country;   // upper-case ISO 3166, "" when unknown
};

// "ko_KR.UTF-8" → {ko, KR}; "C", "POSIX" and "" → nothing.
LocaleParts ParseLocale(std::string_view text);

class Device {
public:
    explicit Device(DeviceSettings settings = {});

    // The folder, created when missing.
    Result<std::filesystem::path> DataFolder() const;
    // From LC_ALL, LC_MESSAGES or LANG, in that order; "en" when none says.
    std::string Language() const;
    // "" when the locale names no country.
    std::string Country() const;
    // 32 hexadecimal digits made once from the system's random source and kept in the data folder.
    Result<std::string> DeviceId() const;
    std::string Model() const;
    // The version text of this build, e.g. "1.0.8".
    static std::string AppVersion();

    // Opens an https:// address in the browser. The address goes to the launcher as one argument, with
    // no shell in between; anything but a plain https address is refused.
    Status OpenUrl(std::string_view url) const;

    // Asks the frame loop to end; it reads QuitRequested once per frame.
    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

private:
    LocaleParts Locale() const;

    DeviceSettings settings_;
    std::atomic<bool> quitRequested_{false};
};

}  // namespace engine
