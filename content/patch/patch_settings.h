// What the app gives the patcher: the HTTP settings and the hooks into screens and the game that the
// content layer may not reach itself (the game manager, the error popup, the string table).
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "content/patch/file_fetch.h"
#include "engine/net/http_settings.h"

namespace content {

struct PatchSettings {
    // CA file, loopback http for tests, finishWithinStep under virtual time, time-outs.
    engine::HttpSettings http;
    // The game quits (the player cancelled at the size popup or chose quit at an error).
    std::function<void()> quitGame;
    // A pass found something to download (GameMgr.AfterPatchConnect = true).
    std::function<void()> setAfterPatchConnect;
    // An error the player answers with retry or quit; exactly one of the two is called, once.
    // Unset: the patch ends failed at the first error.
    std::function<void(const std::string& message, std::function<void()> onRetry, std::function<void()> onQuit)>
        showError;
    // Downloads go ahead without asking (runs without a player); the size popup is not shown.
    bool autoConfirm = false;
    // The string table; unset: content::DBMgr::Ins().GetString.
    std::function<std::string(const std::string& key)> getString;

    // Each file's (or list's) transfers: the attempts before the error popup is shown, the stall time
    // (nothing received that long stops a transfer as failed) and the overall time-out. Part files are
    // kept and continued.
    FetchSettings fetch{3, std::chrono::milliseconds(6000), std::chrono::minutes(30), true, "patch"};
    // Unpacked bytes of one archive.
    std::uint64_t maxArchiveBytes = 4ull << 30;
};

}  // namespace content
