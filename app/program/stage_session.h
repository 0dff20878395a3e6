// The play as the program sees it. With `rhythm --stage` it first brings the content up to date
// (version check and patch, then the tables), signs a guest in (sign-up on first use, then the stored
// guest id), redeems the coupon, then goes to the song screen, where a driver chooses the song and the
// chart as a player would and the screen starts the play; when the stage hands over it prints the
// play's result as one JSON line (with the road of scenes taken) and ends the program. Interactively
// the login scene has signed the player in, the song screen starts plays and the stage returns to it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/program/play_report.h"
#include "app/program/program_options.h"
#include "engine/core/routine.h"
#include "engine/scene/component.h"
#include "online/protocol/packets.h"

namespace base {
class PreferenceStore;
}  // namespace base

namespace engine {
class Host;
}  // namespace engine

namespace stage {
class RealtimeKeyInjector;
class ScriptedKeyPlayer;
}  // namespace stage

namespace app {

class GameStageServices;

class StageSession final : public engine::Component {
public:
    // Exit codes.
    static constexpr int kDone = 0, kServerFailed = 1, kStageFailed = 2;

    // Set before the object starts; all must outlive it.
    StageRequest request;
    // Interactive: sign in, then show the song list; each Play goes back to it.
    bool interactive = false;
    std::string deviceId;
    engine::Host* host = nullptr;
    GameStageServices* services = nullptr;
    base::PreferenceStore* preferences = nullptr;
    // --stage: brings the data folder and the tables up to date before anything else; leaves a message
    // in `error` when it could not.
    std::function<engine::Routine(std::string& error)> prepareContent;
    // --stage: the driver that walks the song screen for `request` (made under the session's object,
    // failing the run through the callback), and the road of scenes taken, for the result line.
    std::function<void(engine::GameObject& parent, const StageRequest& request,
                       std::function<void(const std::string&)> fail)> walkSongScreen;
    std::function<std::vector<std::string>()> sceneRoad;
    // --stage: the driver that walks the result screen (its popups, then Next) under the session's
    // object; `done` gets what the screen displayed. Unset, or no result scene: the run ends at the stage.
    std::function<void(engine::GameObject& parent, std::function<void(nlohmann::ordered_json shown)> done,
                       std::function<void(const std::string&)> fail)>
        walkResultScreen;

    // The program's exit code once it is decided (then the host has been asked to quit).
    std::optional<int> exitCode;
    // Ends the run with an error message on standard error (the first call wins).
    void Fail(int code, const std::string& message);

    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Run();
    // Goes to the song screen, lets the driver start the play there, then joins the stage's players.
    engine::Routine WalkToStage();
    // One request whose answer (or nothing, when the transfer failed) lands in `answer`.
    engine::Routine Exchange(Data::PROTOCOLDATA kind, std::string endpoint, std::string body,
                             std::optional<Data::RecvPacket>& answer);
    engine::Routine SignIn(bool& ok);
    // The stage asked for another scene: the play is over (or never began).
    bool OnStageLeaves(int step);
    void Finish();

    std::optional<PlayReport> report_;
    // --inject-keys: the key player on the stage (until the play ends) and what it measured.
    stage::RealtimeKeyInjector* injector_ = nullptr;
    stage::ScriptedKeyPlayer* scriptedKeys_ = nullptr;  // the same under --virtual-time
    std::optional<nlohmann::ordered_json> timing_;
    std::optional<nlohmann::ordered_json> resultScreen_;
    bool answered_ = false;
    bool signedIn_ = false;
};

}  // namespace app
