// The libcurl multi loop.
#include "transfer_loop.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

namespace load {
namespace {

// One player's slot in the loop. Transfers sit behind unique_ptr because libcurl keeps their raw
// address, as write target and private pointer, while the vector grows. busy means the easy handle
// is in the multi handle, waiting means a pause until readyAt; with neither set the player is
// done.
struct Transfer {
    LoopPlayer target;
    CURL* easy = nullptr;
    // Owns the body while the transfer runs: CURLOPT_POSTFIELDS keeps only a pointer to it.
    PlayerRequest request;
    std::string answer;
    std::string url;
    Clock::time_point sent;
    Clock::time_point readyAt;  // a thinking player sends its next request then
    bool busy = false;
    bool waiting = false;
};

// libcurl may deliver one answer in several pieces, so each is appended. Returning any other count
// would abort the transfer with a write error.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user) {
    static_cast<Transfer*>(user)->answer.append(data, size * count);
    return size * count;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

void RunTransferLoop(std::vector<LoopPlayer> players, const std::string& caFile, std::chrono::milliseconds think,
                     Clock::time_point start, Clock::time_point deadline, LoadRecorder& recorder) {
    CURLM* multi = curl_multi_init();
    // Every player's connection stays in the cache between its requests.
    curl_multi_setopt(multi, CURLMOPT_MAXCONNECTS, static_cast<long>(players.size() + 4));
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    // The empty value removes this header; libcurl would otherwise add it to larger posts and
    // pause for a 100 response before sending the body.
    headers = curl_slist_append(headers, "Expect:");

    std::vector<std::unique_ptr<Transfer>> transfers;
    for (auto& target : players) {
        auto transfer = std::make_unique<Transfer>();
        transfer->target = target;
        CURL* easy = curl_easy_init();
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy, CURLOPT_CAINFO, caFile.c_str());
        // Keeps timeouts from using signals, which act on the whole process and do not suit a loop
        // run on several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, 10000L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, 30000L);
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        // The server closes a connection idle for 5 s with a TLS close_notify, which libcurl's liveness
        // peek takes for data: a connection idle that long would be reused, and the request fail to
        // send. Connections idle for 4 s are not reused.
        curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, 4L);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        // Leads from a finished easy handle back to its Transfer in the completion loop.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
        transfer->easy = easy;
        transfers.push_back(std::move(transfer));
    }

    // Starts the player's next request, if it has one. When Next gives nothing, busy stays false,
    // so callers add busy to inFlight after the call. The handle must be out of the multi handle
    // by then.
    auto send = [&](Transfer& t) {
        if (Clock::now() >= deadline) t.target.player->Finish();
        auto request = t.target.player->Next();
        if (!request) return;
        t.request = std::move(*request);
        t.url = t.target.baseUrl + std::string(t.request.endpoint);
        // Collect only appends, so the previous answer has to go first.
        t.answer.clear();
        curl_easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, t.request.body.data());
        // Without an explicit size libcurl would measure the body with strlen.
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.request.body.size()));
        t.sent = Clock::now();
        t.busy = true;
        curl_multi_add_handle(multi, t.easy);
    };

    int inFlight = 0, waiting = 0;
    for (auto& t : transfers) {
        send(*t);
        inFlight += t->busy ? 1 : 0;
    }
    while (inFlight > 0 || waiting > 0) {
        // The poll lasts at most 100 ms, or less if a thinking player is due sooner: one ready in
        // 30 ms brings wake forward to that moment.
        auto wake = Clock::now() + std::chrono::milliseconds(100);
        if (waiting > 0) {
            const auto now = Clock::now();
            for (auto& t : transfers) {
                if (!t->waiting) continue;
                if (t->readyAt <= now) {
                    t->waiting = false;
                    --waiting;
                    send(*t);
                    inFlight += t->busy ? 1 : 0;
                } else {
                    wake = std::min(wake, t->readyAt);
                }
            }
        }
        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
            // Copied before the handle is removed, since removal invalidates message.
            const CURLcode code = message->data.result;
            // The handle must leave the multi handle before send can add it again; the connection
            // stays in the multi handle's cache.
            curl_multi_remove_handle(multi, t->easy);
            const auto now = Clock::now();
            t->busy = false;
            --inFlight;

            long status = 0, connects = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            // Counts new connections made for this transfer, so a reused one adds 0.
            curl_easy_getinfo(t->easy, CURLINFO_NUM_CONNECTS, &connects);
            recorder.connections += connects;
            std::optional<Data::RecvPacket> packet;
            std::string failure;
            // The first check that fails names the failure, and the answer is parsed only after a
            // 200. A libcurl timeout, code 28, becomes "transport_28"; a status of 500 becomes
            // "http_500".
            if (code != CURLE_OK) {
                failure = "transport_" + std::to_string(static_cast<int>(code));
            } else if (status != 200) {
                failure = "http_" + std::to_string(status);
            } else if (!(packet = Data::MakeJsonToPacketData(t->answer))) {
                failure = "unreadable";
            } else if (const auto error = Data::ReadError(*packet)) {
                failure = "error_" + std::to_string(static_cast<int>(error->eErrorCode));
            }
            if (!failure.empty()) ++recorder.errors[failure];

            // Failed requests are sampled too. With start at 10 s, sent at 12.00 s and now at
            // 12.05 s, the sample holds 2.05 s and 50 ms.
            const LoadRecorder::Sample sample{Seconds(now - start), std::chrono::duration<double, std::milli>(now - t->sent).count()};
            const std::string endpoint(t->request.endpoint);
            (t->request.setup ? recorder.setup : recorder.loop)[endpoint].push_back(sample);
            if (failure.empty() && endpoint == "save_game_result.php") recorder.plays.push_back(sample.seconds);

            // The player gets nullopt for any failure, even when an error packet was parsed.
            t->target.player->OnAnswer(failure.empty() ? packet : std::nullopt);
            // Setup requests skip the pause. After a pause, send checks the deadline again.
            if (think.count() > 0 && !t->request.setup) {
                t->readyAt = now + think;
                t->waiting = true;
                ++waiting;
            } else {
                send(*t);
                inFlight += t->busy ? 1 : 0;
            }
        }
        const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(wake - Clock::now()).count();
        // The counters are checked again so that the last player's end costs no extra wait. A wake
        // time already past gives a negative timeout, clamped to 0.
        if (inFlight > 0 || waiting > 0) curl_multi_poll(multi, nullptr, 0, static_cast<int>(std::clamp<long long>(timeout, 0, 100)), nullptr);
    }

    // By now each handle has left the multi handle. The header list goes last because the easy
    // handles point to it.
    for (auto& t : transfers) curl_easy_cleanup(t->easy);
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
}

}  // namespace load
