// libcurl multi behind HttpClient. Each transfer's easy handle carries a pointer to its HttpTransfer
// (CURLOPT_PRIVATE); callbacks run inside curl_multi_perform, that is inside Step, on the main thread.
#include "engine/net/http_client.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include <unistd.h>

#include <curl/curl.h>

#include "engine/codec/md5.h"
#include "engine/core/log.h"
#include "engine/net/range_resume.h"
#include "engine/net/url_policy.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// libcurl's global setup must run before its other calls and belongs to the whole process, so the
// flag lets several clients be constructed, even on different threads, while the setup runs once.
void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The data has no terminating zero, hence the explicit length. Returning the full byte count tells
// libcurl that everything was taken; a smaller number would end the transfer with a write error.
std::size_t WriteToMemory(char* data, std::size_t size, std::size_t count, void* user) {
    auto& body = *static_cast<std::string*>(user);
    body.append(data, size * count);
    return size * count;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be. Used for the expected MD5 and for header names.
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
    // Capped at 0.99 so that 1.0 appears only once IsDone() holds: with all bytes in, the checksum
    // and the rename are still to come.
    return std::min(0.99f, static_cast<float>(static_cast<double>(received_) / static_cast<double>(total_)));
}

int HttpTransfer::PercentDone() const {
    // Only success forces 100; a transfer that ended otherwise still reports how far its bytes
    // got, unlike Progress().
    if (outcome_ == HttpOutcome::Ok) return 100;
    if (total_ == 0) return 0;
    // Multiplies before dividing, so the integer result keeps its precision and rounds down: 199
    // of 200 bytes give 99.
    return static_cast<int>(std::min<std::uint64_t>(100, received_ * 100 / total_));
}

void HttpTransfer::Cancel() {
    // client_ is set only while the transfer is running, so cancelling a refused, failed or
    // finished one does nothing.
    if (!IsDone() && client_) client_->Cancel(*this);
}

// ---- HttpClient

HttpClient::HttpClient(HttpSettings settings) : settings_(std::move(settings)) {
    GlobalInit();
    multi_ = curl_multi_init();
}

// Cancel ends in Complete, which erases the transfer from active_, so the loop shrinks the list
// until it is empty. The easy handles must leave the multi before it is cleaned up.
HttpClient::~HttpClient() {
    while (!active_.empty()) Cancel(*active_.back());
    curl_multi_cleanup(multi_);
}

// "a b&c" becomes "a%20b%26c". The escaped text is allocated by libcurl, so it is copied and then
// released with curl_free, which accepts null.
std::string HttpClient::Escape(const std::string& text) {
    char* escaped = curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size()));
    std::string result = escaped ? escaped : "";
    curl_free(escaped);
    return result;
}

std::shared_ptr<HttpTransfer> HttpClient::Post(const std::string& url, std::string body, const std::vector<std::string>& headers) {
    std::shared_ptr<HttpTransfer> transfer(new HttpTransfer);
    transfer->easy_ = curl_easy_init();
    // libcurl does not copy the header list, so the transfer owns it and frees it in its
    // destructor, after the request has ended.
    for (const auto& header : headers) transfer->headers_ = curl_slist_append(transfer->headers_, header.c_str());
    // The size has to be set before COPYPOSTFIELDS: libcurl copies that many bytes at that call,
    // and without a size it would stop at the first zero byte. The copy lets `body` go out of
    // scope here.
    curl_easy_setopt(transfer->easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    curl_easy_setopt(transfer->easy_, CURLOPT_COPYPOSTFIELDS, body.data());
    return Start("POST", url, std::move(transfer), false);
}

std::shared_ptr<HttpTransfer> HttpClient::PostForm(const std::string& url, const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string body;
    for (const auto& [name, value] : fields) {
        // After the first field the body holds at least "=", so the separator is right even for an
        // empty name and value. Fields {a, "1 2"} and {b, "x&y"} give "a=1%202&b=x%26y".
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
    return Download(url, path, DownloadOptions{std::move(md5), false});
}

std::shared_ptr<HttpTransfer> HttpClient::Download(const std::string& url, const fs::path& path, DownloadOptions options) {
    std::shared_ptr<HttpTransfer> transfer(new HttpTransfer);
    transfer->easy_ = curl_easy_init();
    curl_easy_setopt(transfer->easy_, CURLOPT_HTTPGET, 1L);
    // A non-empty path_ is what marks a transfer as a download later on, in Launch and Finish.
    transfer->path_ = path;
    transfer->partPath_ = fs::path(path.string() + ".part");
    // Finish compares the digests as plain strings, so the expected one is lowered here.
    if (options.md5) transfer->md5_ = Lower(*options.md5);
    transfer->resume_ = options.resume;
    // Complete deletes the part file on failure unless keepPart_ is set. It starts equal to
    // resume_ but is separate, because Finish clears it when the bytes are found unusable.
    transfer->keepPart_ = options.resume;
    return Start("GET", url, std::move(transfer), true);
}

// Returns a transfer in every case: one that is refused or cannot start is already completed and
// never enters active_, so callers read the outcome instead of testing for null.
std::shared_ptr<HttpTransfer> HttpClient::Start(const std::string& method, const std::string& url,
                                                std::shared_ptr<HttpTransfer> transfer, bool download) {
    const UrlCheck check = CheckUrl(url, settings_.allowLoopbackHttp);
    transfer->method_ = method;
    transfer->logUrl_ = check.logText;
    if (check.refusal) {
        Complete(*transfer, HttpOutcome::Refused, *check.refusal);
        return transfer;
    }
    if (download) {  // kept for a restart
        transfer->url_ = url;
        transfer->protocol_ = check.protocol;
    }
    if (!transfer->easy_) {
        Complete(*transfer, HttpOutcome::TransportError, "cannot create a transfer");
        return transfer;
    }
    curl_easy_setopt(transfer->easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(transfer->easy_, CURLOPT_PROTOCOLS_STR, check.protocol.c_str());
    curl_easy_setopt(transfer->easy_, CURLOPT_REDIR_PROTOCOLS_STR, check.protocol.c_str());
    if (auto error = Launch(*transfer)) {
        Complete(*transfer, HttpOutcome::TransportError, std::move(*error));
        return transfer;
    }
    // Set only after Launch succeeds. From here active_ shares ownership, so a running transfer
    // survives its caller dropping the pointer.
    transfer->client_ = this;
    active_.push_back(transfer);
    return transfer;
}

// Shared by Start and Restart, which set the URL and protocols first. The transfer's address is
// handed to libcurl in several options, so the object must stay in place until Detach.
std::optional<std::string> HttpClient::Launch(HttpTransfer& transfer) {
    const bool download = !transfer.path_.empty();
    CURL* easy = transfer.easy_;
    // Redirects are not followed, so a 3xx answer reaches Finish as an HttpError.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!settings_.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, settings_.caFile.c_str());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Servers close an idle kept-alive connection after a few seconds (ours after 5 s); a reused
    // connection the server has just closed fails the request, so only recent ones are reused.
    curl_easy_setopt(easy, CURLOPT_MAXAGE_CONN, 4L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings_.connectTimeout.count()));
    if (download) {
        // A download has no limit on its total time, since a large file may rightly take long; it
        // is given up when it stays below the minimum speed for the set time. Other requests get a
        // total limit instead.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, settings_.lowSpeedBytesPerSecond);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(settings_.lowSpeedTime.count()));
    } else {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings_.totalTimeout.count()));
    }
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.curlError_);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer);
    if (transfer.headers_) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers_);
    // libcurl calls the progress function only when NOPROGRESS is off.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION,
                     +[](void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) -> int {
                         // A resumed answer counts from the bytes the part file already holds.
                         auto& t = *static_cast<HttpTransfer*>(user);
                         // With 600 bytes in the part file and 400 still to come, the total
                         // becomes 1000, and 100 new bytes make received_ 700. Zero means unknown
                         // or nothing yet and leaves the earlier values alone.
                         if (total > 0) t.total_ = t.base_ + static_cast<std::uint64_t>(total);
                         if (now > 0) t.received_ = t.base_ + static_cast<std::uint64_t>(now);
                         return 0;
                     });

    if (download) {
        std::error_code ec;
        // An error here is not checked on its own: if the folder is missing, the fopen below fails
        // and reports it.
        if (transfer.path_.has_parent_path()) fs::create_directories(transfer.path_.parent_path(), ec);
        if (transfer.resume_) {
            const auto have = fs::file_size(transfer.partPath_, ec);
            // A missing or unreadable part file counts as empty, so the download begins at byte 0.
            transfer.resumeFrom_ = ec ? 0 : have;
            transfer.base_ = transfer.received_ = transfer.resumeFrom_;
            // Appending: after a rewrite has truncated the file, writes still land at its (new) end.
            transfer.file_ = std::fopen(transfer.partPath_.c_str(), "ab");
        } else {
            transfer.file_ = std::fopen(transfer.partPath_.c_str(), "wb");
        }
        if (!transfer.file_) return transfer.partPath_.string() + ": cannot write";
        if (transfer.resume_) {
            // A 600-byte part sends "600-", meaning everything from offset 600. libcurl copies the
            // string, so the temporary may die here.
            if (transfer.resumeFrom_ > 0)
                curl_easy_setopt(easy, CURLOPT_RANGE, (std::to_string(transfer.resumeFrom_) + "-").c_str());
            curl_easy_setopt(easy, CURLOPT_HEADERDATA, &transfer);
            curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
                return OnResumeHeader(*static_cast<HttpTransfer*>(user), std::string_view(data, size * count)) ? size * count : 0;
            });
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
                auto& t = *static_cast<HttpTransfer*>(user);
                // Claims the bytes as written so that the transfer runs to its normal end and its
                // status is reported, while the part file stays as it was.
                if (t.dropBody_) return size * count;
                return std::fwrite(data, 1, size * count, t.file_);
            });
        } else {
            curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.file_);
            curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &std::fwrite);
        }
    } else {
        transfer.maxBody_ = settings_.maxBodyBytes;
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
            auto& t = *static_cast<HttpTransfer*>(user);
            // A body of exactly maxBody_ bytes is accepted. With a limit of 10 and 8 bytes held, a
            // chunk of 3 is refused whole; overflow_ lets Finish tell this from other write
            // errors.
            if (t.body_.size() + size * count > t.maxBody_) {
                t.overflow_ = true;
                return 0;  // libcurl ends the transfer with a write error
            }
            return WriteToMemory(data, size, count, &t.body_);
        });
    }
    // Comes last, when all options are set; the request itself first moves in the next
    // curl_multi_perform.
    if (curl_multi_add_handle(multi_, easy) != CURLM_OK) return std::string("cannot start the transfer");
    return std::nullopt;
}

// libcurl passes one header line per call. Content-Range is remembered as it goes by, and the
// blank line that closes the headers triggers the decision, before any body byte reaches the part
// file.
bool HttpClient::OnResumeHeader(HttpTransfer& t, std::string_view line) {
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
    if (line.starts_with("HTTP/")) {
        t.rangeStart_.reset();  // a new answer (after a 1xx) brings its own headers
        return true;
    }
    if (!line.empty()) {
        constexpr std::string_view name = "content-range:";
        if (line.size() >= name.size() && Lower(std::string(line.substr(0, name.size()))) == name)
            t.rangeStart_ = ContentRangeStart(line.substr(name.size()));
        return true;
    }
    long status = 0;
    curl_easy_getinfo(t.easy_, CURLINFO_RESPONSE_CODE, &status);
    // An interim 1xx answer ends with a blank line too, but the real one is still to come.
    if (status >= 100 && status < 200) return true;
    switch (DecideResume(status, t.resumeFrom_, t.rangeStart_)) {
    case ResumeAction::Append: return true;
    case ResumeAction::Rewrite:
        // The server sends the whole file, so counting restarts at zero and the old bytes are cut
        // off. For a 600-byte part and a 1000-byte answer, the file ends at 1000 bytes, not 1600.
        // If the cut fails, the transfer ends.
        t.base_ = t.received_ = 0;
        std::fflush(t.file_);
        return ::ftruncate(::fileno(t.file_), 0) == 0;
    case ResumeAction::Restart:
        t.restart_ = true;
        return false;  // libcurl ends the transfer with a write error; Finish asks again
    case ResumeAction::Reject:
        t.rangeError_ = "the answer's Content-Range does not start at byte 0";
        return false;
    case ResumeAction::Drop:
        t.dropBody_ = true;
        return true;
    }
    return true;
}

void HttpClient::Step() {
    for (;;) {
        int running = 0;
        curl_multi_perform(multi_, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            HttpTransfer* transfer = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
            // Copied before Finish, because removing the handle from the multi invalidates the
            // message.
            const CURLcode result = message->data.result;
            if (transfer) Finish(*transfer, result);
        }
        // Each transfer ends by its own time-outs at the latest, so this wait is bounded.
        if (!settings_.finishWithinStep || active_.empty()) return;
        Wait(std::chrono::milliseconds(50));
    }
}

void HttpClient::Wait(std::chrono::milliseconds timeout) {
    // Returns early on activity. Unlike curl_multi_wait, it also sits out the timeout when there
    // are no sockets to watch, so a loop around it does not spin.
    curl_multi_poll(multi_, nullptr, 0, static_cast<int>(timeout.count()), nullptr);
}

// Leaves the transfer in active_: Complete takes it out, and Restart relies on it still being
// there.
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
    // The status and the error text are read before Detach destroys the easy handle.
    curl_easy_getinfo(transfer.easy_, CURLINFO_RESPONSE_CODE, &status);
    transfer.status_ = status;
    std::string detail = transfer.curlError_[0] ? transfer.curlError_ : curl_easy_strerror(result);
    // Keep the transfer alive until it is fully completed, whatever its owner does meanwhile.
    std::shared_ptr<HttpTransfer> keep;
    for (const auto& a : active_)
        if (a.get() == &transfer) keep = a;
    // Closing the file here also flushes its buffered bytes, which the MD5 check and the rename
    // below depend on.
    Detach(transfer);
    const bool download = !transfer.path_.empty();

    // This and the range error come before the result code, because a header callback that returns
    // false surfaces as a mere write error, which would hide the real cause.
    if (transfer.restart_) return Restart(transfer);
    if (!transfer.rangeError_.empty()) {
        transfer.keepPart_ = false;
        return Complete(transfer, HttpOutcome::TransportError, transfer.rangeError_);
    }
    if (result == CURLE_OPERATION_TIMEDOUT) return Complete(transfer, HttpOutcome::TimedOut, detail);
    if (result == CURLE_WRITE_ERROR && transfer.overflow_)
        return Complete(transfer, HttpOutcome::TransportError, "the answer is larger than " + std::to_string(transfer.maxBody_) + " bytes");
    if (result != CURLE_OK) return Complete(transfer, HttpOutcome::TransportError, detail);
    if (status < 200 || status > 299) return Complete(transfer, HttpOutcome::HttpError, "status " + std::to_string(status));
    if (download) {
        if (transfer.md5_) {
            // Hashes the whole part file, so bytes kept from an earlier run are checked together
            // with the new ones.
            auto digest = Md5HexOfFile(transfer.partPath_);
            if (!digest) return Complete(transfer, HttpOutcome::TransportError, digest.error().message);
            if (*digest != *transfer.md5_) {
                transfer.keepPart_ = false;  // whichever bytes are wrong, continuing them cannot help
                return Complete(transfer, HttpOutcome::ChecksumMismatch, "MD5 " + *digest + " where " + *transfer.md5_ + " was expected");
            }
        }
        std::error_code ec;
        // The part file lies in the same folder as the target, so this is a plain rename, and
        // whatever was at path_ stays until this moment.
        fs::rename(transfer.partPath_, transfer.path_, ec);
        if (ec) return Complete(transfer, HttpOutcome::TransportError, transfer.path_.string() + ": cannot move into place: " + ec.message());
    }
    Complete(transfer, HttpOutcome::Ok, {});
}

// Reuses the same HttpTransfer, so the owner's pointer stays valid and sees one continuous
// download. Detach has already destroyed the old handle, so each handle option has to be set
// again.
void HttpClient::Restart(HttpTransfer& transfer) {
    Log(LogLevel::kInfo, "http: " + transfer.method_ + " " + transfer.logUrl_ + ": the partial file cannot be continued, starting again");
    std::error_code ec;
    // With the part gone, Launch finds no size and starts from 0.
    fs::remove(transfer.partPath_, ec);
    transfer.restart_ = false;
    transfer.status_ = 0;
    transfer.base_ = transfer.received_ = transfer.total_ = 0;
    transfer.rangeStart_.reset();
    transfer.curlError_[0] = '\0';
    transfer.easy_ = curl_easy_init();
    if (!transfer.easy_) return Complete(transfer, HttpOutcome::TransportError, "cannot create a transfer");
    curl_easy_setopt(transfer.easy_, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(transfer.easy_, CURLOPT_URL, transfer.url_.c_str());
    curl_easy_setopt(transfer.easy_, CURLOPT_PROTOCOLS_STR, transfer.protocol_.c_str());
    curl_easy_setopt(transfer.easy_, CURLOPT_REDIR_PROTOCOLS_STR, transfer.protocol_.c_str());
    // The part file is gone, so no Range goes out and a second restart cannot happen.
    if (auto error = Launch(transfer)) return Complete(transfer, HttpOutcome::TransportError, std::move(*error));
    transfer.client_ = this;
}

void HttpClient::Cancel(HttpTransfer& transfer) {
    // Complete erases the entry from active_ and still reads the transfer for its log line, so
    // this reference keeps it alive when active_ held the last one.
    std::shared_ptr<HttpTransfer> keep;
    for (const auto& a : active_)
        if (a.get() == &transfer) keep = a;
    Detach(transfer);
    Complete(transfer, HttpOutcome::Cancelled, "cancelled");
}

// The one place where a transfer gets its outcome, whether it ran or was turned away in Start; in
// the latter case the erase below finds nothing.
void HttpClient::Complete(HttpTransfer& transfer, HttpOutcome outcome, std::string errorText) {
    if (outcome != HttpOutcome::Ok && !transfer.partPath_.empty()) {
        // Still open only when Launch failed after opening it; otherwise Detach has closed it.
        if (transfer.file_) {
            std::fclose(transfer.file_);
            transfer.file_ = nullptr;
        }
        std::error_code ec;
        if (!transfer.keepPart_) fs::remove(transfer.partPath_, ec);
    }
    transfer.outcome_ = outcome;
    transfer.errorText_ = std::move(errorText);
    // An answer without a stated length leaves total_ at 0; the received count then stands in for
    // it.
    if (outcome == HttpOutcome::Ok && transfer.total_ == 0) transfer.total_ = transfer.received_;
    std::erase_if(active_, [&](const auto& a) { return a.get() == &transfer; });
    std::string line = "http: " + transfer.method_ + " " + transfer.logUrl_ + " → " + ToString(outcome);
    if (transfer.status_) line += " (status " + std::to_string(transfer.status_) + ")";
    // An HttpError's text is just the status, which the line already has.
    if (outcome != HttpOutcome::Ok && outcome != HttpOutcome::HttpError) line += ": " + transfer.errorText_;
    Log(outcome == HttpOutcome::Ok ? LogLevel::kInfo : LogLevel::kWarning, line);
}

}  // namespace engine
