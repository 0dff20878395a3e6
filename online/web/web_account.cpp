// The account service's two exchanges: the e-mail sign-in and the e-mail check, each followed by the
// game server's request.
#include <chrono>
#include <cstring>

#include "content/db_mgr.h"
#include "engine/codec/json_record.h"
#include "engine/core/log.h"
#include "engine/net/http_client.h"
#include "online/game/game_mgr.h"
#include "online/protocol/account_records.h"
#include "online/protocol/envelope.h"
#include "online/protocol/request_records.h"
#include "online/web/send_verdict.h"
#include "online/web/web_manager.h"

namespace online {

namespace {

// The made-up answer of a refusal by the account service.
Data::RecvPacket HaveNotID() {
    // Shaped like the game server's own ERROR answer, so a receiver handles a refusal from either
    // service along the same path.
    Data::Error error;
    error.eErrorCode = Data::ERRORCODE::HaveNotID;
    return Data::RecvPacket{Data::PROTOCOLDATA::ERROR, engine::WriteRecord(error)};
}

bool Portrait() {
    // Without a game state the orientation is reported as not portrait.
    const GameMgr* game = GameMgr::Ins();
    return game && game->PlaySettingInfo.IsPortraitMode();
}

// Overwrites the characters before letting the text go, so the password does not linger in memory.
void Wipe(std::string& secret) {
    // The overwrite must come before clear(), which sets the size to 0 and would leave nothing to
    // overwrite.
    if (!secret.empty()) std::memset(secret.data(), 0, secret.size());
    secret.clear();
}

// The key to show for a failed account-service transfer ("connection failed", "status 404", …).
std::string FailureText(const engine::HttpTransfer& transfer, bool timedOut) {
    // On a timeout the transfer's own outcome and text are ignored: the empty text skips the table
    // check in TransferErrorKey, and the forced outcome selects "timed out".
    const auto& strings = content::DBMgr::Ins();
    const std::string key =
        TransferErrorKey(timedOut ? engine::HttpOutcome::TimedOut : transfer.outcome(), transfer.status(),
                         timedOut ? std::string() : transfer.errorText(),
                         [&strings](const std::string& k) { return strings.mStringTable.ContainsKey(k); });
    return strings.GetString(key);
}

}  // namespace

std::string WebManager::AccountScriptUrl() const {
    // Without an account service address the game server's is used. Trailing slashes are stripped
    // because the path appended below starts with one.
    std::string base = settings_.accountServiceUrl.empty() ? settings_.gameServerUrl : settings_.accountServiceUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/zeb.module.Series9/zeb.Series9.basic.php";
}

// Signs in at the account service, then uses its proof to log in at the game server. The strings
// are taken by value because the coroutine outlives the call that starts it, and references could
// dangle across the wait. A transfer failure ends in onFailed, a refusal in onReceive with a
// HaveNotID error, and success hands onReceive on to the login request.
engine::Routine WebManager::SendHttpsLogin(std::string id, std::string password, std::string deviceId,
                                           CallBackFunc_Receive onReceive, CallBackFunc_Void onFailed) {
    // Id, device id and proof are kept in members because SendHttpsCheckEmail takes no such
    // arguments and builds its sign-up from them.
    strID_ = id;
    strUUID_ = deviceId;
    // Dropped before the request, so a failed sign-in cannot leave the proof of an earlier one
    // behind.
    strProof_.clear();
    SetWaitingPopup(true);
    engine::HttpClient& http = client();
    // Shares ownership of the manager's own client for the life of this coroutine, so replacing it
    // during the wait does not destroy it. A client set from outside is not held here and must be
    // kept alive by its owner.
    const std::shared_ptr<engine::HttpClient> keep = client_ == ownClient_.get() ? ownClient_ : nullptr;
    std::vector<std::pair<std::string, std::string>> form{{"work_type", "SIGN_IN"}, {"mb_email", id}, {"mb_password", password}};
    const std::shared_ptr<engine::HttpTransfer> transfer = http.PostForm(AccountScriptUrl(), form);
    Wipe(password);
    // Index 2 is the password's place in the form above; reordering the fields means changing it
    // too.
    Wipe(form[2].second);
    bool timedOut = false;
    // The raw pointer stays valid because the local shared pointer holds the transfer across the
    // wait.
    engine::Routine ended = AwaitTransfer(transfer.get(), timedOut);
    co_await std::move(ended);
    // Taken down before the result is examined, so none of the exits below leaves it up.
    SetWaitingPopup(false);

    // An HTTP error still counts as answered, since the server replied; the status then decides
    // what happens.
    const bool answered = !timedOut && (transfer->outcome() == engine::HttpOutcome::Ok ||
                                        transfer->outcome() == engine::HttpOutcome::HttpError);
    const long status = transfer->status();
    const auto answer = answered && (status == 200 || status == 0)
                            ? engine::ReadRecord<Data::PacketHttps>(transfer->body())
                            : std::optional<Data::PacketHttps>{};
    if (!answer) {
        // The URL carries no secret, so it may be logged; the form never is.
        engine::LogWarning("WebManager: account sign-in at " + AccountScriptUrl() + " failed: " +
                           (timedOut ? std::string("timed out")
                                     : answered ? "status " + std::to_string(status) : transfer->errorText()));
        // Three cases: a status such as 302 shows its number, a 200 or 0 with an unreadable body
        // shows "server error", and the rest (404, timeout, no connection) go through FailureText.
        const std::string text = answered && status != 200 && status != 0 && status < 400
                                     ? RequestFailedText(status)
                                     : answered && (status == 200 || status == 0) ? content::DBMgr::Ins().GetString("server error")
                                                                                  : FailureText(*transfer, timedOut);
        ShowError(text, {});
        if (onFailed) onFailed();
        co_return;
    }
    // A result_status missing from the answer keeps its default of 0 and so counts as a refusal.
    if (answer->main_data.result_status != 1) {
        if (onReceive) onReceive(HaveNotID());
        co_return;
    }
    // Kept beyond this request, because a later sign-up sends the same proof.
    strProof_ = answer->sub_data;
    Data::LogInData body;
    body.strID = strID_;
    body.strUUID = strUUID_;
    // The sign-in id is the e-mail address, so both fields carry it.
    body.strEmail = strID_;
    body.Portrait = Portrait();
    body.strProof = strProof_;
    Send(MakePacket(Data::PROTOCOLDATA::LOGIN, engine::WriteRecord(body)), "login.php", std::move(onReceive), true);
}

// Looks up the member at the account service and signs that member up at the game server. It
// relies on strID_, strUUID_ and strProof_ from an earlier SendHttpsLogin, so that call has to
// come first. The outcomes reach the callbacks as they do there.
engine::Routine WebManager::SendHttpsCheckEmail(CallBackFunc_Receive onReceive, CallBackFunc_Void onFailed) {
    SetWaitingPopup(true);
    engine::HttpClient& http = client();
    const std::shared_ptr<engine::HttpClient> keep = client_ == ownClient_.get() ? ownClient_ : nullptr;
    const std::shared_ptr<engine::HttpTransfer> transfer =
        http.PostForm(AccountScriptUrl(), {{"work_type", "EMAIL_CHECK"}, {"mb_email", strID_}});
    bool timedOut = false;
    engine::Routine ended = AwaitTransfer(transfer.get(), timedOut);
    co_await std::move(ended);
    SetWaitingPopup(false);

    const bool answered = !timedOut && (transfer->outcome() == engine::HttpOutcome::Ok ||
                                        transfer->outcome() == engine::HttpOutcome::HttpError);
    const long status = transfer->status();
    // The checks narrow step by step: no reply or 400 and above here, then other statuses such as
    // 302, then an unreadable body. Each shows its own text and calls onFailed, so the record is
    // read only from a 200 or 0.
    if (!answered || status >= 400) {
        engine::LogWarning("WebManager: e-mail check failed: " +
                           (timedOut ? std::string("timed out") : answered ? "status " + std::to_string(status) : transfer->errorText()));
        ShowError(FailureText(*transfer, timedOut), {});
        if (onFailed) onFailed();
        co_return;
    }
    if (status != 200 && status != 0) {
        ShowError(RequestFailedText(status), {});
        if (onFailed) onFailed();
        co_return;
    }
    const auto answer = engine::ReadRecord<Data::PacketCheckEmail>(transfer->body());
    if (!answer) {
        engine::LogWarning("WebManager: the e-mail check's answer is not a record");
        ShowError(content::DBMgr::Ins().GetString("server error"), {});
        if (onFailed) onFailed();
        co_return;
    }
    if (answer->main_data.result_status != 1) {
        if (onReceive) onReceive(HaveNotID());
        co_return;
    }
    // The server takes the member number and country from the account service itself (after checking
    // the proof); they are sent as the service gave them for servers that still read them.
    const int country = answer->main_data.country == 104 ? 1 : answer->main_data.country == 100 ? 3 : 2;
    Data::SignUpData body;
    body.strID = strID_;
    // The member number travels as decimal text: 1234 becomes "1234".
    body.strGameID = std::to_string(answer->main_data.no);
    // Country 104 is sent as 1 and 100 as 3; anything else, including a missing country read as 0,
    // is sent as 2.
    body.nCountry = country;
    body.strUUID = strUUID_;
    body.strProof = strProof_;
    Send(MakePacket(Data::PROTOCOLDATA::SIGNUP, engine::WriteRecord(body)), "sign_up.php", std::move(onReceive), true);
}

}  // namespace online
