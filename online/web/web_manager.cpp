// The web manager's life cycle, client, waiting popup and the request routine.
#include "online/web/web_manager.h"

#include <chrono>

#include "content/db_mgr.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "online/game/game_mgr.h"
#include "online/web/send_verdict.h"

namespace online {

WebManager::WebManager() = default;

WebManager::~WebManager() { ClearIns(this); }

void WebManager::SetSessionKey(Data::LOGIN_TYPE type, const std::string& gameId, int key) {
    LoginType = type;
    GameID = gameId;
    sessionKey = key;
}

std::string WebManager::MakePacket(Data::PROTOCOLDATA eDType, const std::string& strJson) {
    return Data::MakePacket(eDType, Data::Identity{LoginType, GameID, sessionKey}, strJson);
}

void WebManager::SetSettings(WebSettings settings) {
    if (settings.gameServerUrl.empty() || settings.gameServerUrl.back() != '/') settings.gameServerUrl += '/';
    settings_ = std::move(settings);
    // Transfers in flight hold the old client (see SendJson); the next request makes a new one.
    if (ownClient_) {
        if (client_ == ownClient_.get()) client_ = nullptr;
        retired_.push_back(std::move(ownClient_));
    }
}

void WebManager::SetHttpClient(engine::HttpClient* client, bool stepEachFrame) {
    client_ = client;
    stepClient_ = client ? stepEachFrame : true;
}

engine::HttpClient& WebManager::client() {
    if (!client_) {
        ownClient_ = std::make_shared<engine::HttpClient>(settings_.ToHttpSettings());
        client_ = ownClient_.get();
        stepClient_ = true;
    }
    return *client_;
}

void WebManager::Awake() {
    if (Ins() && Ins() != this)
        engine::LogWarning("WebManager: a second web manager woke on \"" + gameObject().name() +
                           "\"; the first stays the instance");
    else
        SetIns(this);
}

void WebManager::Start() { SetWaitingPopup(false); }

void WebManager::Update() {
    if (client_ && stepClient_) client_->Step();
    for (auto& old : retired_) old->Step();
    std::erase_if(retired_, [](const std::shared_ptr<engine::HttpClient>& old) {
        return old->active() == 0 && old.use_count() == 1;
    });
}

void WebManager::OnDestroy() { ClearIns(this); }

void WebManager::SetWaitingPopup(bool show) {
    waitingHeld_ = show;
    ShowWaiting();
}

void WebManager::BeginWaiting() {
    ++waitingRequests_;
    ShowWaiting();
}

void WebManager::EndWaiting() {
    if (waitingRequests_ > 0) --waitingRequests_;
    // The last request out also ends a hold: the screens that show the popup before they send leave
    // its hiding to the answer.
    if (waitingRequests_ == 0) waitingHeld_ = false;
    ShowWaiting();
}

void WebManager::ShowWaiting() {
    if (goWaitingPopup) goWaitingPopup->SetActive(waitingHeld_ || waitingRequests_ > 0);
}

bool WebManager::IsWaitingPopup() const { return goWaitingPopup && goWaitingPopup->activeSelf(); }

void WebManager::ShowError(const std::string& message, CallBackFunc_Void onClose) {
    if (onErrorPopup) return onErrorPopup(message, std::move(onClose));
    if (auto* game = GameMgr::Ins()) return game->OpenErrorPopup(message, std::move(onClose));
    engine::LogError("WebManager: no error popup for \"" + message + "\"");
}

engine::RoutineHandle WebManager::Send(std::string strJson, std::string strUrl, CallBackFunc_Receive onReceive,
                                       bool isWaitingPopup) {
    return StartRoutine(SendJson(std::move(strJson), std::move(strUrl), std::move(onReceive), isWaitingPopup));
}

engine::Routine WebManager::AwaitTransfer(engine::HttpTransfer* transfer, bool& timedOut) {
    // Our own limit as well as the client's: a client handed in may have none, and a hung request must
    // end in the resend popup, never in a waiting popup for ever.
    // The wall clock, not the loop's: under virtual time frames may run far faster than the network.
    const auto deadline = std::chrono::steady_clock::now() + settings_.totalTimeout;
    // A named awaiter with plain captures: GCC 12 destroys a temporary awaiter's captures twice.
    auto transferEnded = engine::WaitUntil(
        [transfer, deadline] { return transfer->IsDone() || std::chrono::steady_clock::now() >= deadline; });
    co_await transferEnded;
    timedOut = !transfer->IsDone();
    if (timedOut) transfer->Cancel();
}

engine::Routine WebManager::SendJson(std::string strJson, std::string strUrl, CallBackFunc_Receive onReceive,
                                     bool isWaitingPopup) {
    const bool waits = onReceive && isWaitingPopup;
    if (waits) BeginWaiting();

    engine::HttpClient& http = client();
    // Keeps a client of our own alive for this transfer, should the settings replace it meanwhile.
    const std::shared_ptr<engine::HttpClient> keep = client_ == ownClient_.get() ? ownClient_ : nullptr;
    const std::shared_ptr<engine::HttpTransfer> transfer =
        http.Post(settings_.gameServerUrl + strUrl, strJson, {"Content-Type: application/json"});
    bool timedOut = false;
    engine::Routine ended = AwaitTransfer(transfer.get(), timedOut);
    co_await std::move(ended);

    // Down when no other request that shows it is out; the answer is handled on a fixed tick, as the
    // stage expects.
    if (waits) EndWaiting();
    auto nextTick = engine::NextFixedTick();
    co_await nextTick;

    const auto& strings = content::DBMgr::Ins();
    const SendVerdict verdict = JudgeTransfer(
        timedOut ? engine::HttpOutcome::TimedOut : transfer->outcome(), transfer->status(),
        timedOut ? std::string() : transfer->errorText(), transfer->body(), static_cast<bool>(onReceive),
        [&strings](const std::string& key) { return strings.GetString(key); },
        [&strings](const std::string& key) { return strings.mStringTable.ContainsKey(key); });
    switch (verdict.kind) {
    case SendVerdict::Kind::Deliver: onReceive(verdict.packet); break;
    case SendVerdict::Kind::Drop: break;
    case SendVerdict::Kind::Resend:
        engine::LogWarning("WebManager: " + strUrl + ": " + (timedOut ? std::string("timed out") : transfer->errorText()));
        ShowError(verdict.message, [strJson, strUrl, onReceive, isWaitingPopup] {
            if (auto* web = WebManager::Ins()) web->Send(strJson, strUrl, onReceive, isWaitingPopup);
        });
        break;
    }
}

}  // namespace online
