// One HTTP transfer as an asynchronous operation a routine can await. The client advances it once per
// frame on the main thread; nothing here is touched from another thread.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/async_operation.h"
#include "engine/net/http_outcome.h"

typedef void CURL;
struct curl_slist;

namespace engine {

class HttpClient;

class HttpTransfer final : public AsyncOperation {
public:
    ~HttpTransfer() override;
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    bool IsDone() const override { return outcome_ != HttpOutcome::Pending; }
    float Progress() const override;

    HttpOutcome outcome() const { return outcome_; }
    bool ok() const { return outcome_ == HttpOutcome::Ok; }
    // The HTTP status of the answer, 0 when none came.
    long status() const { return status_; }
    // The answer of a request or small file (a download's goes to its file).
    const std::string& body() const { return body_; }
    // What went wrong, in words (libcurl's text for transport errors).
    const std::string& errorText() const { return errorText_; }
    std::uint64_t bytesReceived() const { return received_; }
    // 0 while unknown.
    std::uint64_t bytesTotal() const { return total_; }
    // 0…100.
    int PercentDone() const;

    // Stops the transfer at once: the outcome is Cancelled and a download's partial file is removed
    // (kept when the download resumes).
    void Cancel();

private:
    friend class HttpClient;
    HttpTransfer() = default;

    HttpClient* client_ = nullptr;
    CURL* easy_ = nullptr;
    curl_slist* headers_ = nullptr;
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;      // a download's target
    std::filesystem::path partPath_;  // where it is written until it is complete
    std::optional<std::string> md5_;
    std::string url_;  // whole, for a restart; never logged
    std::string protocol_;
    // Resuming: the part file's size when the request went out, what the answer's bytes add to, whether
    // the part survives a failure, and what the headers decided.
    bool resume_ = false;
    std::uint64_t resumeFrom_ = 0;
    std::uint64_t base_ = 0;
    bool keepPart_ = false;
    bool dropBody_ = false;
    bool restart_ = false;
    std::optional<std::uint64_t> rangeStart_;
    std::string rangeError_;
    std::string method_;
    std::string logUrl_;  // without query or fragment
    std::size_t maxBody_ = 0;
    bool overflow_ = false;
    char curlError_[256] = {};

    HttpOutcome outcome_ = HttpOutcome::Pending;
    long status_ = 0;
    std::string body_;
    std::string errorText_;
    std::uint64_t received_ = 0;
    std::uint64_t total_ = 0;
};

}  // namespace engine
