// What the app gives the login scene: how to make objects from common bundles, the patcher, the
// tables, the music, the next scene, the sign-in service and the device's facts and addresses.
// Every hook may be left empty; the scene then skips that step (and logs it where it matters).
#pragma once

#include <functional>
#include <string>

#include "engine/core/routine.h"
#include "engine/io/device.h"
#include "engine/services/sign_in_service.h"
#include "engine/text/time_zone.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace online {

struct LoginSetup {
    // An object made from a common bundle's template, under `parent` (null when it cannot be made).
    std::function<engine::GameObject*(const std::string& bundle, const std::string& asset, engine::GameObject* parent)> instantiate;
    // The patcher's PatchStart; awaited to its end.
    std::function<engine::Routine()> runPatch;
    // Reads the tables and the string table; false with the reason when they cannot be read. Empty:
    // the scene reads "db_db" and "<language>_db" from the data folder itself.
    std::function<bool(std::string& error)> readTables;
    // Marks the content for a new patch (the dismissal of a table error runs it, then the game quits).
    std::function<void()> rePatch;
    // Menu music of bundle "login": "login_intro" once, then "login_title" looping.
    std::function<void(const std::string& clip, bool loop)> playMusic;
    std::function<void()> stopMusic;
    std::function<void(float)> setMusicVolume;
    // SceneMgr.Next, after the five answers of the sign-in; setCurrentStep for the logout's way back.
    std::function<void()> next;
    std::function<void(int step)> setCurrentStep;
    std::function<void(const std::string& scene)> unloadScene;

    engine::SignInService* signIn = nullptr;  // the games sign-in; stepped by its owner
    std::string deviceId;
    std::string appVersion = engine::Device::AppVersion();
    std::string storeUrl;
    std::string policyBaseUrl;
    std::function<void(const std::string&)> openUrl;
    // HTTPS base of the account service; empty = the web manager's setting.
    std::string accountServiceUrl;
    // Plain http content from 127.0.0.1 (local tests only).
    bool allowLoopbackHttpContent = false;
    // The patcher's content address (the version answer's CDN + CDNIndex + "/").
    std::function<void(const std::string& webAddress)> setContentAddress;
    // The zone the maintenance window is shown in.
    engine::TimeZone timeZone = engine::TimeZone::Device();
    // How long the intro is shown before the title (a touch does not shorten it).
    double introSeconds = 2.5;
};

}  // namespace online
