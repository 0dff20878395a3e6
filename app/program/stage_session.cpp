// The --stage flow.
#include "app/program/stage_session.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "app/frame/scene_mgr.h"
#include "app/program/game_stage_services.h"
#include "content/asset_bundle_mgr.h"
#include "content/db_mgr.h"
#include "engine/codec/json_record.h"
#include "engine/core/log.h"
#include "base/preference_store.h"
#include "engine/render/host.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "online/game/game_mgr.h"
#include "online/web/common_error.h"
#include "online/web/web_manager.h"
#include "stage/chart_driver.h"
#include "stage/input/auto_player.h"
#include "stage/input/realtime_key_injector.h"
#include "stage/input/scripted_key_player.h"
#include "stage/manager/new_kv_main_stage_game_mgr.h"
#include "stage/new_kv_gauge_mgr.h"

namespace app {
namespace {

using Data::PROTOCOLDATA;

// What both key players report of their presses: the taps' absolute deviations from their plan, the
// mean signed deviation of every press, and how many presses the pads saw of those planned.
nlohmann::ordered_json PressTiming(const stage::KeyPlan::Stats& taps, const stage::KeyPlan::Stats& signedAll,
                                   int planned, double offsetMs) {
    nlohmann::ordered_json t;
    t["n"] = taps.n;
    t["offsetMs"] = offsetMs;
    t["p50AbsDevMs"] = taps.p50;
    t["p99AbsDevMs"] = taps.p99;
    t["maxAbsDevMs"] = taps.max;
    t["meanDevMs"] = signedAll.mean;
    t["presses"] = {{"planned", planned}, {"seen", signedAll.n}};
    return t;
}

// |judged time - (note + offset)| over the taps, and where the error comes from (push lateness, the
// music clock's step-to-step wobble against the wall clock, the loop's lateness).
nlohmann::ordered_json InjectorTiming(stage::RealtimeKeyInjector& injector, double offsetMs) {
    injector.Stop();
    using Injector = stage::RealtimeKeyInjector;
    const Injector::Stats taps = Injector::Summarize(injector.tapDeviations());
    const Injector::Stats signedAll = Injector::Summarize(injector.signedDeviations());
    const Injector::Stats push = Injector::Summarize(injector.pushLateness());
    std::vector<double> jitter;
    for (double j : injector.anchorJitter()) jitter.push_back(std::fabs(j));
    const Injector::Stats music = Injector::Summarize(jitter);
    const Injector::Stats lag = Injector::Summarize(injector.stepLags());
    nlohmann::ordered_json t = PressTiming(taps, signedAll, injector.plannedPresses(), offsetMs);
    t["pushLateMs"] = {{"p50", push.p50}, {"p99", push.p99}, {"max", push.max}};
    t["musicStepJitterAbsMs"] = {{"p50", music.p50}, {"p99", music.p99}, {"max", music.max}};
    t["stepLagMs"] = {{"p50", lag.p50}, {"p99", lag.p99}, {"max", lag.max}};
    t["realtimePriority"] = injector.realtimePriority();
    return t;
}

// The same for the key player of virtual time: its presses are stamped with the game time the music
// reaches them at, so what is left is the fixed step's rounding (under a step).
nlohmann::ordered_json ScriptedTiming(const stage::ScriptedKeyPlayer& player, double offsetMs) {
    using Plan = stage::KeyPlan;
    const Plan::Stats taps = Plan::Summarize(player.tapDeviations());
    const Plan::Stats signedAll = Plan::Summarize(player.signedDeviations());
    nlohmann::ordered_json t = PressTiming(taps, signedAll, player.plannedPresses(), offsetMs);
    t["clock"] = "game";
    return t;
}

std::string ChartName(const StageRequest& r) {
    return r.song + " " + (r.type == 1 ? "double" : "single") + " level " + std::to_string(r.level);
}

// Why the chart cannot be chosen, or "" when the song table has it. Whether its bundle holds it is
// the stage's to find (the music may only come with the song screen's download).
std::string MissingChart(const StageRequest& r) {
    const DB::Song* song = content::DBMgr::Ins().SongTable.Find(r.song);
    if (!song) return "song " + r.song + ": not in the song table";
    const auto* levels = song->Levels->Find(r.type == 1 ? DB::Song::STEP::Double : DB::Song::STEP::Single);
    if (!levels || std::find(levels->begin(), levels->end(), r.level) == levels->end())
        return ChartName(r) + ": the song table has no such chart";
    return "";
}

std::string ErrorText(const Data::RecvPacket& packet) {
    // An error packet that cannot be read falls back to a default Error, so callers still get a
    // text to show.
    const auto error = Data::ReadError(packet).value_or(Data::Error{});
    std::string text = online::ErrorKey(error.eErrorCode);
    if (!error.eErrorCode_sub.empty()) text += " (" + error.eErrorCode_sub + ")";
    return text;
}

}  // namespace

void StageSession::Fail(int code, const std::string& message) {
    if (interactive) {
        // A player is there: say it and stay where the game is.
        engine::LogError(message);
        if (auto* game = online::GameMgr::Ins()) game->OpenErrorPopup(message);
        return;
    }
    if (exitCode) return;
    std::cerr << "rhythm: " << message << std::endl;
    exitCode = code;
    if (host) host->Quit();
}

void StageSession::Start() {
    services->interceptChangeScene = [this](stage::SceneStep step) { return OnStageLeaves(static_cast<int>(step)); };
    services->interceptErrorPopup = [this](const std::string& text) {
        if (interactive) return false;
        const std::string shown = content::DBMgr::Ins().GetString(text);
        // Before the result went out the stage could not start: its chart or music is at fault.
        if (!report_) Fail(kStageFailed, ChartName(request) + ": " + shown);
        else Fail(kServerFailed, "the server's answer to the result: " + shown);
        return true;
    };
    services->onPlayEnd = [this](const stage::StageResult& result) {
        // The song screen chose the chart: the line must say what was played, so a walk that chose
        // another chart fails instead of reporting it as this one.
        if (!interactive) {
            const auto* game = online::GameMgr::Ins();
            const Data::PlaySong played = game ? game->PlaySongInfo : Data::PlaySong{};
            if (played.Index != request.song || played.Type != request.type || played.Level != request.level) {
                StageRequest other = request;
                other.song = played.Index;
                other.type = played.Type;
                other.level = played.Level;
                Fail(kStageFailed, ChartName(request) + ": the song screen started " + ChartName(other) + " instead");
                return;
            }
        }
        PlayReport r;
        r.request = request;
        r.result = result;
        if (auto* driver = stage::ChartDriver::Ins()) r.score = driver->PlayerState(0, 14);
        if (auto* gauge = stage::NewKVGaugeMgr::Ins()) r.life = gauge->LifeGauge();
        report_ = std::move(r);
        if (injector_) {
            timing_ = InjectorTiming(*injector_, *request.injectKeysMs);
            injector_ = nullptr;
        }
        if (scriptedKeys_) {
            timing_ = ScriptedTiming(*scriptedKeys_, *request.injectKeysMs);
            scriptedKeys_ = nullptr;
        }
    };
    services->onPlayEndAnswer = [this](const Data::RecvPacket& packet) {
        answered_ = true;
        if (!report_) return;
        if (packet.eDType == PROTOCOLDATA::PLAY_END) {
            auto parsed = nlohmann::ordered_json::parse(packet.strJson, nullptr, false);
            if (!parsed.is_discarded()) report_->answer = std::move(parsed);
        } else if (packet.eDType == PROTOCOLDATA::ERROR) {
            Fail(kServerFailed, "the server refused the result of " + ChartName(request) + ": " + ErrorText(packet));
        }
    };
    StartRoutine(Run());
}

void StageSession::OnDestroy() {
    if (services) {
        services->interceptChangeScene = nullptr;
        services->interceptErrorPopup = nullptr;
        services->onPlayEnd = nullptr;
        services->onPlayEndAnswer = nullptr;
    }
}

bool StageSession::OnStageLeaves(int step) {
    const auto target = static_cast<stage::SceneStep>(step);
    if (target != stage::SceneStep::Result && target != stage::SceneStep::SelectMusic) return false;
    if (interactive) {
        auto* scenes = SceneMgr::Ins();
        const auto& registered = host->world().scene_manager();
        // A play that broke off shows the stage-break scene, which goes on to the song screen itself.
        const bool broke = report_ && report_->result.Result == 0;
        report_.reset();
        if (target == stage::SceneStep::SelectMusic) {
            if (!broke || !scenes || !registered.IsRegistered("StageBreak")) return false;
            scenes->ChangeScene(stage::SceneStep::StageBreak);
            return true;
        }
        // A cleared play: the result screen, when the client has one.
        if (registered.IsRegistered("Result")) return false;
        if (scenes) scenes->ChangeScene(stage::SceneStep::SelectMusic);
        return true;
    }
    if (!report_) {
        Fail(kStageFailed, ChartName(request) + ": the stage ended before the play began (chart or music not loaded)");
        return true;
    }
    // A cleared play goes through the result screen, as a player's does; the line is printed once its
    // next button is pressed.
    if (target == stage::SceneStep::Result && walkResultScreen && host->world().scene_manager().IsRegistered("Result")) {
        walkResultScreen(
            gameObject(),
            [this](nlohmann::ordered_json shown) {
                resultScreen_ = std::move(shown);
                Finish();
            },
            [this](const std::string& why) { Fail(kStageFailed, ChartName(request) + ": " + why); });
        return false;
    }
    Finish();
    return true;
}

void StageSession::Finish() {
    if (exitCode) return;
    auto json = report_->ToJson();
    if (sceneRoad) json["scenes"] = sceneRoad();
    if (resultScreen_) json["resultScreen"] = *resultScreen_;
    if (timing_) json["timing"] = *timing_;
    std::cout << json.dump() << std::endl;
    exitCode = kDone;
    if (host) host->Quit();
}

engine::Routine StageSession::Exchange(PROTOCOLDATA kind, std::string endpoint, std::string body,
                                       std::optional<Data::RecvPacket>& answer) {
    auto* web = online::WebManager::Ins();
    if (!web) {
        Fail(kServerFailed, "no web manager");
        co_return;
    }
    const std::string envelope = online::WebManager::MakePacket(kind, body);
    // Made before it is awaited, with a plain capture: GCC 12 destroys the temporaries of a co_await
    // expression twice.
    std::optional<Data::RecvPacket>* out = &answer;
    engine::Routine send = web->SendJson(envelope, endpoint, [out](const Data::RecvPacket& p) { *out = p; }, true);
    co_await std::move(send);
}

engine::Routine StageSession::SignIn(bool& ok) {
    ok = false;
    auto* game = online::GameMgr::Ins();
    const bool portrait = game && game->PlaySettingInfo.IsPortraitMode();
    const int country = game ? static_cast<int>(game->CurrentCountry) : 1;
    std::string guestId = preferences->GetString("GUEST_PW", "");
    // A guest id of one character or less counts as none: sign up anew.
    bool signUp = guestId.size() <= 1;
    for (int attempt = 0; attempt < 3 && !exitCode; ++attempt) {
        std::optional<Data::RecvPacket> answer;
        engine::Routine exchange =
            signUp ? Exchange(PROTOCOLDATA::SIGNUP, "sign_up_guest.php",
                              online::WebManager::MakeSignUpDataToJson("", "", country, deviceId), answer)
                   : Exchange(PROTOCOLDATA::LOGIN, "login_guest.php",
                              online::WebManager::MakeLogInDataToJson(guestId, deviceId, deviceId, portrait), answer);
        co_await std::move(exchange);
        if (exitCode) co_return;
        if (!answer) {
            Fail(kServerFailed, "signing in: the server did not answer");
            co_return;
        }
        if (answer->eDType == PROTOCOLDATA::ERROR) {
            const auto error = Data::ReadError(*answer).value_or(Data::Error{});
            if (error.eErrorCode == Data::ERRORCODE::LOGINFAIL_Guest) {
                signUp = true;
                continue;
            }
            if (error.eErrorCode == Data::ERRORCODE::AlreadyID_Guset && error.eErrorCode_sub.size() > 1) {
                guestId = error.eErrorCode_sub;
                preferences->SetString("GUEST_PW", guestId);
                signUp = false;
                continue;
            }
            Fail(kServerFailed, "signing in as a guest: " + ErrorText(*answer));
            co_return;
        }
        if (answer->eDType != PROTOCOLDATA::SIGNUP && answer->eDType != PROTOCOLDATA::LOGIN) {
            Fail(kServerFailed, "signing in as a guest: an answer of kind " +
                                    std::to_string(static_cast<int>(answer->eDType)));
            co_return;
        }
        const auto result = engine::ReadRecord<Data::LoginDataResult>(answer->strJson).value_or(Data::LoginDataResult{});
        preferences->SetInt("LoginType", result.LType);
        if (result.LType == static_cast<int>(Data::LOGIN_TYPE::Guest)) preferences->SetString("GUEST_PW", result.GameID);
        online::WebManager::SetSessionKey(static_cast<Data::LOGIN_TYPE>(result.LType), result.GameID, result.SessionKey);
        if (game) {
            game->MyInfo.Set(result.NickName, result.NickNameUID, result.GameID_Number,
                             {result.GoldShoes, result.Shoes, result.RainbowShoes, result.PP}, result.TotalExp,
                             result.Post, result.Attendance);
            game->SetGameTime(result.ServerTime);
        }
        ok = true;
        co_return;
    }
    if (!exitCode) Fail(kServerFailed, "signing in as a guest: the server kept refusing");
}

engine::Routine StageSession::Run() {
    // The game state reads its play settings when it starts, which may be in this same pass.
    auto firstFrame = engine::NextFrame();
    co_await firstFrame;
    // Interactively the login scene signs the player in and the song list asks for plays.
    if (interactive) co_return;
    if (prepareContent) {
        std::string error;
        engine::Routine prepare = prepareContent(error);
        co_await std::move(prepare);
        if (exitCode) co_return;
        if (!error.empty()) {
            Fail(kServerFailed, error);
            co_return;
        }
    }
    if (const std::string why = MissingChart(request); !why.empty()) {
        Fail(kStageFailed, why);
        co_return;
    }
    if (!online::GameMgr::Ins()) {
        Fail(kServerFailed, "no game state");
        co_return;
    }
    engine::Routine signIn = SignIn(signedIn_);
    co_await std::move(signIn);
    if (!signedIn_ || exitCode) co_return;
    if (!request.coupon.empty()) {
        // A coupon's reward (a locked song, say) is the player's before the play starts.
        std::optional<Data::RecvPacket> redeemed;
        engine::Routine exchange = Exchange(PROTOCOLDATA::CHECK_COUPON, "check_coupon.php",
                                            online::WebManager::MakeCheckCouponRequestToJson(request.coupon), redeemed);
        co_await std::move(exchange);
        if (exitCode) co_return;
        if (!redeemed || redeemed->eDType == PROTOCOLDATA::ERROR) {
            Fail(kServerFailed, "coupon " + request.coupon + ": " + (redeemed ? ErrorText(*redeemed) : "no answer"));
            co_return;
        }
        // The reward is the player's now, on the screen too (a locked song stands unlocked on the ring).
        if (const auto reward = engine::ReadRecord<Data::RewardCouponInfo>(redeemed->strJson))
            online::GameMgr::Ins()->SetReward(reward->reward_main_type, reward->reward_sub_type, reward->reward_value,
                                              false, -1);
    }
    engine::Routine walk = WalkToStage();
    co_await std::move(walk);
}

engine::Routine StageSession::WalkToStage() {
    auto* scenes = SceneMgr::Ins();
    if (!scenes || !walkSongScreen) {
        Fail(kStageFailed, "no song screen to choose " + ChartName(request) + " on");
        co_return;
    }
    walkSongScreen(gameObject(), request, [this](const std::string& why) { Fail(kStageFailed, ChartName(request) + ": " + why); });
    scenes->ChangeScene(stage::SceneStep::SelectMusic);
    if (request.injectKeysMs) {
        // The key player joins the stage scene once it exists and presses keys on the wall clock, or
        // under virtual time in game time through the host's input queue.
        auto stageReady = engine::WaitUntil([] { return stage::NewKVMainStageGameMgr::Ins() != nullptr; });
        co_await stageReady;
        auto* stageObj = &stage::NewKVMainStageGameMgr::Ins()->gameObject();
        if (host->options().virtual_time) {
            scriptedKeys_ = host->world().CreateObject("ScriptedKeyPlayer", stageObj)->AddComponent<stage::ScriptedKeyPlayer>();
            scriptedKeys_->offsetMs = static_cast<float>(*request.injectKeysMs);
            engine::Host* h = host;
            scriptedKeys_->sink = [h](const engine::InputEvent& e) { h->QueueInput(e); };
            co_return;
        }
        injector_ = host->world().CreateObject("RealtimeKeyInjector", stageObj)->AddComponent<stage::RealtimeKeyInjector>();
        injector_->offsetMs = static_cast<float>(*request.injectKeysMs);
        engine::FrameLoop* loop = &host->loop();
        // How late the step runs on the wall clock: only measured, to tell the loop's part of the error.
        injector_->stepLag = [loop] { return loop->GameTimeAtReal(loop->RealNow()) - loop->clocks().fixed_time; };
        // Headless, the music clock is the loop's (no audio device).
        injector_->musicFollowsSteps = host->options().headless;
        co_return;
    }
    if (!request.autoPlay) co_return;
    // The automatic player joins the stage scene once it exists, and plays through the input road.
    auto stageExists = engine::WaitUntil([] { return stage::NewKVMainStageGameMgr::Ins() != nullptr; });
    co_await stageExists;
    auto* stageObject = &stage::NewKVMainStageGameMgr::Ins()->gameObject();
    auto* player = host->world().CreateObject("AutoPlayer", stageObject)->AddComponent<stage::AutoPlayer>();
    engine::Host* h = host;
    player->sink = [h](const engine::InputEvent& e) { h->QueueInput(e); };
}

}  // namespace app
