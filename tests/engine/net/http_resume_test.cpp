// Resumable downloads against a loopback HTTPS server: a cut transfer continued with a Range request,
// servers that ignore or misanswer ranges, and checksums over the whole resumed file.
#include <unistd.h>

#include <fstream>
#include <mutex>

#include <gtest/gtest.h>

#include "engine/codec/md5.h"
#include "engine/net/http_client.h"
#include "engine/net/range_resume.h"
#include "tests/engine/io/log_capture.h"
#include "tests/engine/net/https_test_server.h"
#include "tests/engine/net/test_certificate.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::HttpOutcome;

constexpr std::size_t kSize = 300000;
constexpr std::size_t kCut = 100000;  // where the first transfer of /cut-once.bin breaks off

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HttpResumeTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("http_resume_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (std::size_t i = 0; i < kSize; ++i) bytes_.push_back(static_cast<char>((i * 7919) >> 3));
        cert_ = test::TestCertificate::Make(folder_, "server", "IP:127.0.0.1,DNS:localhost");
        server_ = std::make_unique<test::HttpsTestServer>(cert_.certFile.string(), cert_.keyFile.string());
        AddRoutes();
        server_->Start();
    }
    void TearDown() override {
        server_.reset();
        fs::remove_all(folder_);
    }

    // cpp-httplib answers Range requests itself; a handler that plays a server with other manners
    // clears the parsed ranges (the request object is the server's own, not const underneath).
    static void IgnoreRanges(const httplib::Request& req) { const_cast<httplib::Request&>(req).ranges.clear(); }

    void AddRoutes() {
        auto& r = server_->routes();
        // 1st request: cut after kCut bytes; 2nd: 503 with an error page; then whole, ranges honoured.
        r.Get("/cut-once.bin", [this](const httplib::Request& req, httplib::Response& res) {
            const int n = Record(req);
            if (n == 2) {
                IgnoreRanges(req);  // else cpp-httplib turns the short error page into a 416
                res.status = 503;
                res.set_content("busy, try later", "text/plain");
                return;
            }
            res.set_content_provider(kSize, "application/octet-stream", [this, n](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                std::size_t piece = std::min<std::size_t>(16384, length);
                if (n == 1) {
                    if (offset >= kCut) return false;  // the connection closes with bytes owed
                    piece = std::min(piece, kCut - offset);
                }
                return sink.write(bytes_.data() + offset, piece);
            });
        });
        // Sends a first piece, then holds the connection open until the test ends.
        r.Get("/stall.bin", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content_provider(kSize, "application/octet-stream", [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset > 0) {
                    server_->HoldUntilReleased();
                    return false;
                }
                return sink.write(bytes_.data(), 1000);
            });
        });
        r.Get("/plain.bin", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content(bytes_.data(), bytes_.size(), "application/octet-stream");
        });
        r.Get("/ignores-range.bin", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            IgnoreRanges(req);
            res.status = 200;
            res.set_content(bytes_.data(), bytes_.size(), "application/octet-stream");
        });
        // Answers a range with bytes from half-way to where it was asked for.
        r.Get("/wrong-start.bin", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            IgnoreRanges(req);
            if (!req.has_header("Range")) return res.set_content(bytes_.data(), bytes_.size(), "application/octet-stream");
            const std::size_t start = kCut / 2;
            res.status = 206;
            res.set_header("Content-Range", "bytes " + std::to_string(start) + "-" + std::to_string(kSize - 1) + "/" + std::to_string(kSize));
            res.set_content(bytes_.data() + start, kSize - start, "application/octet-stream");
        });
        r.Get("/unsatisfiable.bin", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            IgnoreRanges(req);
            if (!req.has_header("Range")) return res.set_content(bytes_.data(), bytes_.size(), "application/octet-stream");
            res.status = 416;
            res.set_header("Content-Range", "bytes */" + std::to_string(kSize));
            res.set_content("no such range", "text/plain");
        });
    }
    // Returns which request this is (from 1) and keeps its Range header ("" when none).
    int Record(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        ranges_.push_back(req.get_header_value("Range"));
        return static_cast<int>(ranges_.size());
    }
    void ClearRanges() {
        std::lock_guard lock(mutex_);
        ranges_.clear();
    }
    std::vector<std::string> Ranges() {
        std::lock_guard lock(mutex_);
        return ranges_;
    }

    engine::HttpSettings Settings() const {
        engine::HttpSettings settings;
        settings.caFile = cert_.certFile.string();
        return settings;
    }
    static bool Run(engine::HttpClient& client, const engine::HttpTransfer& transfer, std::chrono::seconds limit = 15s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!transfer.IsDone() && std::chrono::steady_clock::now() < deadline) {
            client.Step();
            if (!transfer.IsDone()) client.Wait(10ms);
        }
        return transfer.IsDone();
    }
    std::string Whole() const { return std::string(bytes_.begin(), bytes_.end()); }
    std::string Md5() const { return engine::Md5Hex(std::span(reinterpret_cast<const std::uint8_t*>(bytes_.data()), bytes_.size())); }
    // A part file holding the file's first `count` bytes, as an earlier cut transfer leaves it.
    void WritePart(const fs::path& target, std::size_t count) const {
        std::ofstream(target.string() + ".part", std::ios::binary).write(bytes_.data(), static_cast<std::streamsize>(count));
    }

    fs::path folder_;
    test::TestCertificate cert_;
    std::unique_ptr<test::HttpsTestServer> server_;
    std::vector<char> bytes_;
    std::mutex mutex_;
    std::vector<std::string> ranges_;
    test::LogCapture log_;
};

TEST_F(HttpResumeTest, ACutDownloadKeepsItsPartAndContinuesWhereItStopped) {
    engine::HttpClient client(Settings());
    const fs::path target = folder_ / "songs" / "s001.bin";
    const fs::path part = target.string() + ".part";
    const engine::DownloadOptions options{Md5(), true};

    auto cut = client.Download(server_->Url("/cut-once.bin"), target, options);
    ASSERT_TRUE(Run(client, *cut));
    EXPECT_EQ(cut->outcome(), HttpOutcome::TransportError);
    ASSERT_TRUE(fs::exists(part));
    EXPECT_EQ(fs::file_size(part), kCut);

    // An error answer is not the file: its page must not end up inside the part.
    auto busy = client.Download(server_->Url("/cut-once.bin"), target, options);
    ASSERT_TRUE(Run(client, *busy));
    EXPECT_EQ(busy->outcome(), HttpOutcome::HttpError);
    EXPECT_EQ(busy->status(), 503);
    ASSERT_TRUE(fs::exists(part));
    EXPECT_EQ(fs::file_size(part), kCut);

    auto resumed = client.Download(server_->Url("/cut-once.bin"), target, options);
    EXPECT_EQ(resumed->bytesReceived(), kCut);  // progress starts from what is already there
    std::vector<std::uint64_t> seen;
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (!resumed->IsDone() && std::chrono::steady_clock::now() < deadline) {
        client.Step();
        seen.push_back(resumed->bytesReceived());
        if (!resumed->IsDone()) client.Wait(5ms);
    }
    ASSERT_EQ(resumed->outcome(), HttpOutcome::Ok) << resumed->errorText();
    EXPECT_EQ(resumed->status(), 206);
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](std::uint64_t n) { return n >= kCut; }));
    EXPECT_EQ(resumed->bytesTotal(), kSize);
    EXPECT_EQ(resumed->PercentDone(), 100);
    EXPECT_EQ(ReadText(target), Whole());
    EXPECT_FALSE(fs::exists(part));
    const std::string range = "bytes=" + std::to_string(kCut) + "-";
    EXPECT_EQ(Ranges(), (std::vector<std::string>{"", range, range}));
}

TEST_F(HttpResumeTest, AServerThatCannotContinueThePartStillEndsWithTheRightFile) {
    const std::string range = "bytes=" + std::to_string(kCut) + "-";
    const struct {
        const char* path;
        std::vector<std::string> ranges;  // the Range header of each request the server saw
    } cases[] = {
        {"/ignores-range.bin", {range}},        // a 200 with the whole file replaces the part, no second request
        {"/wrong-start.bin", {range, ""}},      // a 206 from elsewhere: the part is dropped, asked again once
        {"/unsatisfiable.bin", {range, ""}},    // a 416: the same
    };
    for (const auto& c : cases) {
        ClearRanges();
        engine::HttpClient client(Settings());
        const fs::path target = folder_ / "kept.bin";
        WritePart(target, kCut);
        auto download = client.Download(server_->Url(c.path), target, engine::DownloadOptions{Md5(), true});
        ASSERT_TRUE(Run(client, *download)) << c.path;
        EXPECT_EQ(download->outcome(), HttpOutcome::Ok) << c.path << ": " << download->errorText();
        EXPECT_EQ(download->status(), 200) << c.path;
        EXPECT_EQ(download->bytesTotal(), kSize) << c.path;
        EXPECT_EQ(ReadText(target), Whole()) << c.path;
        EXPECT_FALSE(fs::exists(target.string() + ".part")) << c.path;
        EXPECT_EQ(Ranges(), c.ranges) << c.path;
        fs::remove(target);
    }
}

TEST_F(HttpResumeTest, AChecksumMismatchAfterResumingDropsThePart) {
    engine::HttpClient client(Settings());
    const fs::path target = folder_ / "bad.bin";
    const fs::path part = target.string() + ".part";
    // Bytes of another file sit in the part: continued, they give a whole file with the wrong MD5.
    std::ofstream(part, std::ios::binary) << std::string(kCut, 'x');
    std::ofstream(target) << "old";

    auto download = client.Download(server_->Url("/plain.bin"), target, engine::DownloadOptions{Md5(), true});
    ASSERT_TRUE(Run(client, *download));
    EXPECT_EQ(download->outcome(), HttpOutcome::ChecksumMismatch) << download->errorText();
    EXPECT_EQ(download->status(), 206);
    EXPECT_FALSE(fs::exists(part));
    EXPECT_EQ(ReadText(target), "old");

    // Nothing is left to continue: the next attempt asks for the whole file.
    auto fresh = client.Download(server_->Url("/plain.bin"), target, engine::DownloadOptions{Md5(), true});
    ASSERT_TRUE(Run(client, *fresh));
    EXPECT_EQ(fresh->outcome(), HttpOutcome::Ok) << fresh->errorText();
    EXPECT_EQ(ReadText(target), Whole());
    EXPECT_EQ(Ranges(), (std::vector<std::string>{"bytes=" + std::to_string(kCut) + "-", ""}));
}

TEST_F(HttpResumeTest, ACancelledResumableDownloadKeepsWhatItHasForNextTime) {
    engine::HttpClient client(Settings());
    const fs::path target = folder_ / "paused.bin";
    const fs::path part = target.string() + ".part";
    auto download = client.Download(server_->Url("/stall.bin"), target, engine::DownloadOptions{Md5(), true});
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (download->bytesReceived() < 1000 && std::chrono::steady_clock::now() < deadline) {
        client.Step();
        client.Wait(5ms);
    }
    ASSERT_EQ(download->bytesReceived(), 1000u);
    download->Cancel();
    EXPECT_EQ(download->outcome(), HttpOutcome::Cancelled);
    ASSERT_TRUE(fs::exists(part));
    EXPECT_EQ(ReadText(part), std::string(bytes_.begin(), bytes_.begin() + 1000));

    auto resumed = client.Download(server_->Url("/plain.bin"), target, engine::DownloadOptions{Md5(), true});
    ASSERT_TRUE(Run(client, *resumed));
    EXPECT_EQ(resumed->outcome(), HttpOutcome::Ok) << resumed->errorText();
    EXPECT_EQ(ReadText(target), Whole());
    EXPECT_EQ(Ranges(), (std::vector<std::string>{"", "bytes=1000-"}));
}

TEST(ContentRangeStart, ReadsTheFirstBytePositionOnly) {
    const struct {
        const char* value;
        std::optional<std::uint64_t> start;
    } cases[] = {
        {" bytes 100-199/200", 100}, {"BYTES 0-9/10", 0}, {"bytes 5-9/*", 5},
        {"bytes */200", std::nullopt}, {"items 1-2/3", std::nullopt}, {"bytes 12", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::ContentRangeStart(c.value), c.start) << c.value;
}

}  // namespace
