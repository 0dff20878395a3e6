// WebManager: the gateway to the game server. Screens wrap a body in the envelope (MakePacket) and send
// it with SendJson, which posts it, shows the waiting popup while it is out, and hands the answer to the
// receiver; a failed transfer shows the error popup, whose dismissal sends the same envelope again.
//
// Set up on a persistent object: AddComponent<online::WebManager>(), then SetSettings (base URL, CA
// file, time-outs), optionally SetHttpClient, and goWaitingPopup. Without a client handed in it makes
// one from the settings and steps it every frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "chart/play_song.h"
#include "engine/core/routine.h"
#include "engine/core/routine_runner.h"
#include "engine/core/single_instance.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "online/protocol/envelope.h"
#include "online/web/web_settings.h"

namespace engine {
class GameObject;
class HttpClient;
class HttpTransfer;
}  // namespace engine

namespace online {

using CallBackFunc_Receive = std::function<void(const Data::RecvPacket&)>;
using CallBackFunc_Void = std::function<void()>;
using CallBackFunc_StringFunc = std::function<void(const std::string&, CallBackFunc_Void)>;

class WebManager final : public engine::Component, public engine::SingleInstance<WebManager> {
public:
    WebManager();
    ~WebManager() override;

    // The identity stamped on every envelope; written only by SetSessionKey.
    static inline Data::LOGIN_TYPE LoginType = Data::LOGIN_TYPE::None;
    static inline std::string GameID;
    static inline int sessionKey = 0;
    static void SetSessionKey(Data::LOGIN_TYPE type, const std::string& gameId, int key);

    // The envelope text of a request: kind, the identity, and the body text ("" for none).
    static std::string MakePacket(Data::PROTOCOLDATA eDType, const std::string& strJson);

    // Settings; the base URL gets a trailing "/" when it lacks one. A client this manager made is
    // remade with the new settings (requests in flight keep the old one until they end).
    void SetSettings(WebSettings settings);
    const WebSettings& settings() const { return settings_; }
    // A client owned elsewhere (it must outlive the manager); with stepEachFrame the manager steps it
    // in its Update, else its owner does. Null goes back to a client of the manager's own.
    void SetHttpClient(engine::HttpClient* client, bool stepEachFrame);
    engine::HttpClient& client();

    // One request (see the class comment). The caller starts it (or uses Send) and does not wait for it;
    // the routine ends when this attempt has ended. A routine started elsewhere dies with its owner, so
    // Send, which starts it on this manager, is the usual way.
    engine::Routine SendJson(std::string strJson, std::string strUrl, CallBackFunc_Receive onReceive, bool isWaitingPopup);
    engine::RoutineHandle Send(std::string strJson, std::string strUrl, CallBackFunc_Receive onReceive, bool isWaitingPopup);

    // The account service (e-mail accounts): the sign-in, then LOGIN to "login.php", and the e-mail
    // check after a LOGINFAIL, then SIGNUP to "sign_up.php"; each answer (or a made-up HaveNotID when
    // the service refuses) goes to onReceive. The password travels only in a POSTed form body, is
    // never kept or logged, and the service's signed proof goes on in strProof. A failed transfer
    // shows the error popup and then runs onFailed (the screen shows its sign-in choice again).
    engine::Routine SendHttpsLogin(std::string id, std::string password, std::string deviceId,
                                   CallBackFunc_Receive onReceive, CallBackFunc_Void onFailed = {});
    engine::Routine SendHttpsCheckEmail(CallBackFunc_Receive onReceive, CallBackFunc_Void onFailed = {});
    // The script's address: the account base (or the game server's) + "/zeb.module.Series9/zeb.Series9.basic.php".
    std::string AccountScriptUrl() const;
    // The e-mail and device id of the last account sign-in (the e-mail check reuses them).
    const std::string& strID() const { return strID_; }
    const std::string& strUUID() const { return strUUID_; }

    // The waiting popup (an object the app sets; shown = active). It stays up while any request that
    // asked for it is out: the first answer does not hide it under the others. SetWaitingPopup(true)
    // holds it up until SetWaitingPopup(false) or until the last request out ends (a screen that shows
    // it before sending relies on the answer to take it down).
    void SetWaitingPopup(bool show);
    bool IsWaitingPopup() const;
    int waitingRequests() const { return waitingRequests_; }

    // Shows a message through the error hook (GameMgr's, or the live GameMgr's when none is set).
    void ShowError(const std::string& message, CallBackFunc_Void onClose);

    // Body builders: the JSON text of a fresh record.
    static std::string MakeToJson();
    static std::string MakeSongIndexToJson(const std::string& songIndex);
    static std::string MakeLogInDataToJson(const std::string& id, const std::string& deviceId, const std::string& email,
                                           bool portrait);
    static std::string MakeSignUpDataToJson(const std::string& id, const std::string& gameId, int country,
                                            const std::string& deviceId);
    static std::string MakeNickNameDataToJson(const std::string& nick);
    static std::string MakePlayStartToJson(const Data::PlaySong& song);
    static std::string MakeEventDataToJson(int eventType);
    static std::string MakeCheckCouponRequestToJson(const std::string& key);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    static void DescribeFields(engine::FieldList<WebManager>& f) { f.Add("goWaitingPopup", &WebManager::goWaitingPopup); }

    engine::GameObject* goWaitingPopup = nullptr;  // must live as long as this manager (a child of it, say)
    CallBackFunc_StringFunc onErrorPopup;           // installed by the game state at its start

private:
    // Waits for the transfer or the total time-out; a transfer past it is cancelled and `timedOut` set.
    engine::Routine AwaitTransfer(engine::HttpTransfer* transfer, bool& timedOut);

    std::string strID_, strUUID_;
    std::string strProof_;  // the account service's proof of the last sign-in, for sign_up.php
    std::shared_ptr<engine::HttpClient> ownClient_;
    std::vector<std::shared_ptr<engine::HttpClient>> retired_;  // replaced by new settings, stepped until idle
    engine::HttpClient* client_ = nullptr;
    bool stepClient_ = true;
    WebSettings settings_;
    // Requests out that show the waiting popup, and a hold set by SetWaitingPopup(true).
    void BeginWaiting();
    void EndWaiting();
    void ShowWaiting();
    int waitingRequests_ = 0;
    bool waitingHeld_ = false;
};

}  // namespace online
