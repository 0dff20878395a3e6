// libcurl multi behind HttpClient. Each transfer's easy handle carries a pointer to its HttpTransfer
// (CURLOPT_PRIVATE); callbacks run inside curl_multi_perform, that is inside Step, on the main thread.
#include "engine/net/http_client.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <curl/curl.h>

#include "engine/codec/md5.h"
#include "engine/core/log.h"
#include "engine/net/url_policy.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::size_t WriteToMemory(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<std::string*>(user);
    body.append(data, size * count);
    return size * count;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

}  // namespace

// ---- HttpTransfer

HttpTransfer::~HttpTransfer() {
    if (file_) std::fclose(file_);
    if (headers_) curl_slist_free_all(headers_);
    if (easy_) curl_easy_cleanup(easy_);
}

float HttpTransfer::Progress() const {
    if (IsDone()) return 1.0f;
    if (total_ == 0) return 0.0f;
    return std::min(0.99f, static_cast<float>(static_cast<double>(received_) / static_cast<double>(total_)));
}

int HttpTransfer::PercentDone() const {
    if (outcome_ == HttpOutcome::Ok) return 100;
    if (total_ == 0) return 0;
    return static_cast<int>(std::min<std::uint64_t>(100, received_ * 100 / total_));
}

void HttpTransfer::Cancel() {
    if (!IsDone() && client_) client_->Cancel(*this);
}

// ---- HttpClient

HttpClient::HttpClient(HttpSettings settings) : settings_(std::move(settings)) {
    GlobalInit();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    while (!active_.empty()) Cancel(*active_.back());
    curl_multi_cleanup(multi_);
}

std::string HttpClient::Escape(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

std::shared_ptr<HttpTransfer> HttpClient::Post(const std::string& url, std::string body, const std::vector<std::string>& headers) {
    std::shared_ptr<HttpTransfer> transfer(new HttpTransfer);
    transfer->easy_ = curl_easy_init();
    for (const auto& header : headers) transfer->headers_ = curl_slist_append(transfer->headers_, header.c_str());
    curl_easy_setopt(transfer->easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(transfer->easy_, CURLOPT_COPYPOSTFIELDS, body.data());
    return Start("POST", url, std::move(transfer), false);
}

std::shared_ptr<HttpTransfer> HttpClient::PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        if (!body.empty()) body += '&';
        body += Escape(name) + "=" + Escape(value);
    }
    return Post(url, std::move(body), {"Content-Type: application/x-www-form-urlencoded"});
}

std::shared_ptr<HttpTransfer> HttpClient::Get(const std::string& url) {
    std::shared_ptr<HttpTransfer> transfer(new HttpTransfer);
    transfer->easy_ = curl_easy_init();
    curl_easy_setopt(transfer->easy_, CURLOPT_HTTPGET, 1L);
    return Start("GET", url, std::move(transfer), false);
}

std::shared_ptr<HttpTransfer> HttpClient::Download(const std::string& url, const fs::path& path, std::optional<std::string> md5) {
    std::shared_ptr<HttpTransfer> transfer(new HttpTransfer);
    transfer->easy_ = curl_easy_init();
    curl_easy_setopt(transfer->easy_, CURLOPT_HTTPGET, 1L);
    transfer->path_ = path;
    transfer->partPath_ = fs::path(path.string() + ".part");
    if (md5) transfer->md5_ = Lower(*md5);
    return Start("GET", url, std::move(transfer), true);
}

std::shared_ptr<HttpTransfer> HttpClient::Start(const std::string& method, const std::string& url,
                                                std::shared_ptr<HttpTransfer> transfer, bool download) {
    const UrlCheck check = CheckUrl(url, settings_.allowLoopbackHttp);
    transfer->method_ = method;
    transfer->logUrl_ = check.logText;
    if (check.refusal) {
        Complete(*transfer, HttpOutcome::Refused, *check.refusal);
        return transfer;
    }
    if (!transfer->easy_) {
        Complete(*transfer, HttpOutcome::TransportError, "cannot create a transfer");
        return transfer;
    }
    CURL* easy = transfer->easy_;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, check.protocol.c_str());
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, check.protocol.c_str());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings_.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connectTimeout.count()));
    if (download) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings_.lowSpeedBytesPerSecond);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings_.lowSpeedTime.count()));
    } else {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.totalTimeout.count()));
    }
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->curlError_);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    if (transfer->headers_) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers_);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION,
                     +[](void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) -> int {
                         auto& t = *static_cast<HttpTransfer*>(user);
                         if (total > 0) t.total_ = static_cast<std::uint64_t>(total);
                         if (now > 0) t.received_ = static_cast<std::uint64_t>(now);
                         return 0;
                     });

    if (download) {
        std::error_code ec;
        if (transfer->path_.has_parent_path()) fs::create_directories(transfer->path_.parent_path(), ec);
        transfer->file_ = std::fopen(transfer->partPath_.c_str(), "wb");
        if (!transfer->file_) {
            Complete(*transfer, HttpOutcome::TransportError, transfer->partPath_.string() + ": cannot write");
            return transfer;
        }
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer->file_);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &std::fwrite);
    } else {
        transfer->maxBody_ = settings_.maxBodyBytes;
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
            auto& t = *static_cast<HttpTransfer*>(user);
            if (t.body_.size() + size * count > t.maxBody_) {
                t.overflow_ = true;
                return 0;  // libcurl ends the transfer with a write error
            }
            return WriteToMemory(data, size, count, &t.body_);
        });
    }
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
        Complete(*transfer, HttpOutcome::TransportError, "cannot start the transfer");
        return transfer;
    }
    transfer->client_ = this;
    active_.push_back(transfer);
    return transfer;
}

void HttpClient::Step() {
    int running = 0;
    curl_multi_perform(multi_, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpTransfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        const CURLcode result = message->data.result;
        if (transfer) Finish(*transfer, result);
    }
}

void HttpClient::Wait(std::chrono::milliseconds timeout) {
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(timeout.count()), nullptr);
}

void HttpClient::Detach(HttpTransfer& transfer) {
    if (transfer.easy_) {
        curl_multi_remove_handle(multi_, transfer.easy_);
        curl_easy_cleanup(transfer.easy_);
        transfer.easy_ = nullptr;
    }
    if (transfer.file_) {
        std::fclose(transfer.file_);
        transfer.file_ = nullptr;
    }
    transfer.client_ = nullptr;
}

void HttpClient::Finish(HttpTransfer& transfer, int code) {
    const auto result = static_cast<CURLcode>(code);
    long status = 0;
    curl_easy_getinfo(transfer.easy_, CURLINFO_RESPONSE_CODE, &status);
    transfer.status_ = status;
    std::string detail = transfer.curlError_[0] ? transfer.curlError_ : curl_easy_strerror(result);
    // Keep the transfer alive until it is fully completed, whatever its owner does meanwhile.
    std::shared_ptr<HttpTransfer> keep;
    for (const auto& a : active_)
        if (a.get() == &transfer) keep = a;
    Detach(transfer);
    const bool download = !transfer.path_.empty();

    if (result == CURLE_OPERATION_TIMEDOUT) return Complete(transfer, HttpOutcome::TimedOut, detail);
    if (result == CURLE_WRITE_ERROR && transfer.overflow_)
        return Complete(transfer, HttpOutcome::TransportError, "the answer is larger than " + std::to_string(transfer.maxBody_) + " bytes");
    if (result != CURLE_OK) return Complete(transfer, HttpOutcome::TransportError, detail);
    if (status < 200 || status > 299) return Complete(transfer, HttpOutcome::HttpError, "status " + std::to_string(status));
    if (download) {
        if (transfer.md5_) {
            auto digest = Md5HexOfFile(transfer.partPath_);
            if (!digest) return Complete(transfer, HttpOutcome::TransportError, digest.error().message);
            if (*digest != *transfer.md5_)
                return Complete(transfer, HttpOutcome::ChecksumMismatch, "MD5 " + *digest + " where " + *transfer.md5_ + " was expected");
        }
        std::error_code ec;
        fs::rename(transfer.partPath_, transfer.path_, ec);
        if (ec) return Complete(transfer, HttpOutcome::TransportError, transfer.path_.string() + ": cannot move into place: " + ec.message());
    }
    Complete(transfer, HttpOutcome::Ok, {});
}

void HttpClient::Cancel(HttpTransfer& transfer) {
    std::shared_ptr<HttpTransfer> keep;
    for (const auto& a : active_)
        if (a.get() == &transfer) keep = a;
    Detach(transfer);
    Complete(transfer, HttpOutcome::Cancelled, "cancelled");
}

void HttpClient::Complete(HttpTransfer& transfer, HttpOutcome outcome, std::string errorText) {
    if (outcome != HttpOutcome::Ok && !transfer.partPath_.empty()) {
        if (transfer.file_) {
            std::fclose(transfer.file_);
            transfer.file_ = nullptr;
        }
        std::error_code ec;
        fs::remove(transfer.partPath_, ec);
    }
    transfer.outcome_ = outcome;
    transfer.errorText_ = std::move(errorText);
    if (outcome == HttpOutcome::Ok && transfer.total_ == 0) transfer.total_ = transfer.received_;
    std::erase_if(active_, [&](const auto& a) { return a.get() == &transfer; });
    std::string line = "http: " + transfer.method_ + " " + transfer.logUrl_ + " → " + ToString(outcome);
    if (transfer.status_) line += " (status " + std::to_string(transfer.status_) + ")";
    if (outcome != HttpOutcome::Ok && outcome != HttpOutcome::HttpError) line += ": " + transfer.errorText_;
    Log(outcome == HttpOutcome::Ok ? LogLevel::kInfo : LogLevel::kWarning, line);
}

}  // namespace engine
