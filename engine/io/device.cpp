// Desktop Linux versions of the device facts; the phone ports put theirs behind the same class.
#include "engine/io/device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>
#include <vector>

#include <openssl/rand.h>

#include "engine/core/log.h"
#include "engine/io/atomic_file.h"

// Answers questions about the device from the settings first where they have a value, then from
// environment variables and system files. The data folder comes before the device id, which is
// stored in it on first use and read back later. Opening a web page checks the address, starts the
// launcher as a child process with this environment, and leaves a detached thread to wait for it.
extern char** environ;

#ifndef RHYTHM_APP_VERSION
#define RHYTHM_APP_VERSION "0.0.0"
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {

// An empty variable counts as unset, so an empty XDG_DATA_HOME falls through to HOME.
const char* Env(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

// Empty text passes, so the caller has to check the length as well. The cast is needed because
// isxdigit is undefined for negative char values.
bool IsHex(std::string_view text) {
    for (const char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

}  // namespace

// Cuts the encoding or modifier first, then splits at the first '_' or '-'. "pt-br.UTF-8" is cut
// to "pt-br" and gives {pt, BR}; "fr" has no separator and leaves the country empty.
LocaleParts ParseLocale(std::string_view text) {
    const auto cut = text.find_first_of(".@");
    if (cut != std::string_view::npos) text = text.substr(0, cut);
    if (text.empty() || text == "C" || text == "POSIX") return {};
    LocaleParts parts;
    const auto separator = text.find_first_of("_-");
    for (const char c : text.substr(0, separator)) parts.language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (separator != std::string_view::npos)
        for (const char c : text.substr(separator + 1)) parts.country += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return parts;
}

Device::Device(DeviceSettings settings) : settings_(std::move(settings)) {}

// The folder from the settings is used as it stands, while the two environment paths get the app
// name and "datas" appended. A folder that already exists is no error, so this can be called
// repeatedly.
Result<fs::path> Device::DataFolder() const {
    fs::path folder;
    if (settings_.dataFolder) {
        folder = *settings_.dataFolder;
    } else if (const char* xdg = Env("XDG_DATA_HOME")) {
        folder = fs::path(xdg) / settings_.appName / "datas";
    } else if (const char* home = Env("HOME")) {
        folder = fs::path(home) / ".local" / "share" / settings_.appName / "datas";
    } else {
        return Error{"data folder: neither XDG_DATA_HOME nor HOME is set"};
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return Error{folder.string() + ": cannot create the data folder: " + ec.message()};
    return folder;
}

LocaleParts Device::Locale() const {
    // The first variable that is not empty decides, even if it names no language: with LC_ALL=C,
    // LANG is not looked at and the result is empty.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = Env(name)) return ParseLocale(value);
    return {};
}

std::string Device::Language() const {
    if (settings_.language) return *settings_.language;
    const auto language = Locale().language;
    return language.empty() ? "en" : language;
}

std::string Device::Country() const { return settings_.country ? *settings_.country : Locale().country; }

// Returns the stored id if it is well formed, otherwise makes and stores a new one. A new id is
// returned only once it is written; a failed write gives an error, not an id that would differ on
// the next run.
Result<std::string> Device::DeviceId() const {
    auto folder = DataFolder();
    if (!folder) return folder.error();
    const fs::path path = *folder / "device_id";
    if (auto bytes = ReadWholeFile(path)) {
        std::string text(bytes->begin(), bytes->end());
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
        // Sixteen bytes at two digits each make 32. Trailing white space is already gone, so the
        // newline written below does not count.
        if (text.size() == 32 && IsHex(text)) return text;
        LogWarning("device: " + path.string() + " holds no device id; making a new one");
    }
    unsigned char random[16];
    RAND_bytes(random, sizeof random);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (const unsigned char b : random) {
        id += kDigits[b >> 4];
        id += kDigits[b & 0xF];
    }
    const std::string line = id + "\n";
    auto written = WriteFileAtomically(path, std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()), 0600);
    if (!written) return written.error();
    return id;
}

// Takes the first line of the firmware's product name. If that is missing or blank, it joins the
// system and machine names, as in "Linux x86_64".
std::string Device::Model() const {
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string name;
    if (product && std::getline(product, name)) {
        while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.pop_back();
        if (!name.empty()) return name;
    }
    utsname system{};
    if (::uname(&system) == 0) return std::string(system.sysname) + " " + system.machine;
    return "Linux";
}

std::string Device::AppVersion() { return RHYTHM_APP_VERSION; }

Status Device::OpenUrl(std::string_view url) const {
    constexpr std::string_view kScheme = "https://";
    // The size comparison refuses an address that is the bare scheme with nothing behind it.
    if (url.substr(0, kScheme.size()) != kScheme || url.size() == kScheme.size())
        return Error{"open url: only https:// addresses are opened"};
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return Error{"open url: the address holds a space or control character"};

    // argv needs writable, null-terminated strings, and a string_view promises neither, so both
    // are copied.
    std::string program = settings_.browserLauncher;
    std::string argument(url);
    std::vector<char*> argv = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error is the return value, not errno. Zero means that the launcher was started, not that
    // a page was shown.
    const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) return Error{"open url: cannot start " + program + ": " + std::strerror(error)};
    // The launcher may wait for the browser; reaping it off the main thread keeps the frame loop going.
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // The query and fragment are cut off, so values carried in them stay out of the log.
    LogInfo("device: opened a web page on " + std::string(url.substr(0, url.find_first_of("?#"))));
    return {};
}

}  // namespace engine
