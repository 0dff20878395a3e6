// The HTTP client against a loopback HTTPS server with a certificate made in the test: requests,
// downloads with progress, every failure kind as its own outcome, and what reaches the log.
#include "engine/net/http_client.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "engine/codec/md5.h"
#include "tests/engine/io/log_capture.h"
#include "tests/engine/net/https_test_server.h"
#include "tests/engine/net/test_certificate.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::HttpOutcome;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("http_test_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        cert_ = test::TestCertificate::Make(folder_, "server", "IP:127.0.0.1,DNS:localhost");
        server_ = std::make_unique<test::HttpsTestServer>(cert_.certFile.string(), cert_.keyFile.string());
        AddRoutes(*server_);
        server_->Start();
        for (std::size_t i = 0; i < fileBytes_.size(); ++i) fileBytes_[i] = static_cast<char>((i * 7919) >> 3);
    }
    void TearDown() override {
        server_.reset();
        fs::remove_all(folder_);
    }

    void AddRoutes(test::HttpsTestServer& server) {
        auto& r = server.routes();
        r.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("type=" + req.get_header_value("Content-Type") + ";game=" + req.get_header_value("X-Game") +
                                ";body=" + req.body,
                            "text/plain");
        });
        r.Post("/register", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("uid=" + req.get_param_value("uid") + ";id=" + req.get_param_value("id"), "text/plain");
        });
        r.Get("/small.txt", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such file", "text/plain");
        });
        r.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(std::string(5000, 'b'), "text/plain"); });
        r.Get("/file.bin", [this](const httplib::Request&, httplib::Response& res) {
            // In pieces with a pause between them, so that progress can be seen on the way.
            res.set_content_provider(fileBytes_.size(), "application/octet-stream",
                                     [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                         const std::size_t piece = std::min<std::size_t>(64 * 1024, fileBytes_.size() - offset);
                                         std::this_thread::sleep_for(2ms);
                                         return sink.write(fileBytes_.data() + offset, piece);
                                     });
        });
        r.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100000, "application/octet-stream", [](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset >= 1000) return false;  // the connection closes with 99 000 bytes owed
                const std::string part(1000, 't');
                return sink.write(part.data(), part.size());
            });
        });
        r.Get("/stall", [&server](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(100000, "application/octet-stream", [&server](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                if (offset > 0) {
                    server.HoldUntilReleased();
                    return false;
                }
                const std::string part(100, 's');
                return sink.write(part.data(), part.size());
            });
        });
        r.Get("/hang", [&server](const httplib::Request&, httplib::Response& res) {
            server.HoldUntilReleased();
            res.set_content("late", "text/plain");
        });
    }

    engine::HttpSettings Settings() const {
        engine::HttpSettings settings;
        settings.caFile = cert_.certFile.string();
        return settings;
    }
    // Steps the client until the transfer is done: a bounded wait for loopback I/O.
    static bool Run(engine::HttpClient& client, const engine::HttpTransfer& transfer, std::chrono::seconds limit = 15s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!transfer.IsDone() && std::chrono::steady_clock::now() < deadline) {
            client.Step();
            if (!transfer.IsDone()) client.Wait(10ms);
        }
        return transfer.IsDone();
    }

    fs::path folder_;
    test::TestCertificate cert_;
    std::unique_ptr<test::HttpsTestServer> server_;
    std::vector<char> fileBytes_ = std::vector<char>(4u << 20);
    test::LogCapture log_;
};

TEST_F(HttpClientTest, PostSendsTheBodyAndHeadersAndGetFetchesASmallFile) {
    engine::HttpClient client(Settings());
    auto post = client.Post(server_->Url("/echo"), "{\"eDType\": 3}", {"Content-Type: application/json", "X-Game: 1"});
    auto get = client.Get(server_->Url("/small.txt"));
    auto form = client.PostForm(server_->Url("/register"), {{"uid", "a b&c"}, {"id", "tok=1"}});
    EXPECT_EQ(client.active(), 3u);  // in parallel
    ASSERT_TRUE(Run(client, *post));
    ASSERT_TRUE(Run(client, *get));
    ASSERT_TRUE(Run(client, *form));
    EXPECT_EQ(post->outcome(), HttpOutcome::Ok) << post->errorText();
    EXPECT_EQ(post->status(), 200);
    EXPECT_EQ(post->body(), "type=application/json;game=1;body={\"eDType\": 3}");
    EXPECT_EQ(get->outcome(), HttpOutcome::Ok);
    EXPECT_EQ(get->body(), "hello");
    EXPECT_EQ(get->Progress(), 1.0f);
    EXPECT_EQ(form->body(), "uid=a b&c;id=tok=1");
    EXPECT_EQ(client.active(), 0u);
}

// Under virtual time a frame does not wait for the wall clock: one step finishes every transfer it
// runs, and a hanging one still ends by its time-out.
TEST_F(HttpClientTest, FinishWithinStepCompletesEveryTransferInOneStep) {
    engine::HttpSettings settings = Settings();
    settings.finishWithinStep = true;
    settings.totalTimeout = 500ms;
    engine::HttpClient client(settings);
    auto get = client.Get(server_->Url("/small.txt"));
    auto post = client.Post(server_->Url("/echo"), "x", {});
    client.Step();
    EXPECT_TRUE(get->IsDone());
    EXPECT_TRUE(post->IsDone());
    EXPECT_EQ(get->body(), "hello");
    EXPECT_EQ(client.active(), 0u);

    auto hang = client.Get(server_->Url("/hang"));
    client.Step();
    EXPECT_EQ(hang->outcome(), HttpOutcome::TimedOut);
    server_->Release();
}

TEST_F(HttpClientTest, A404IsAnHttpErrorAndAnOversizedAnswerIsNotKept) {
    engine::HttpSettings settings = Settings();
    settings.maxBodyBytes = 1000;
    engine::HttpClient client(settings);
    auto missing = client.Get(server_->Url("/missing"));
    auto big = client.Get(server_->Url("/big"));
    ASSERT_TRUE(Run(client, *missing));
    ASSERT_TRUE(Run(client, *big));
    EXPECT_EQ(missing->outcome(), HttpOutcome::HttpError);
    EXPECT_EQ(missing->status(), 404);
    EXPECT_FALSE(missing->ok());
    EXPECT_EQ(big->outcome(), HttpOutcome::TransportError);
    EXPECT_NE(big->errorText().find("larger than 1000"), std::string::npos);
}

TEST_F(HttpClientTest, DownloadReportsProgressChecksTheMd5AndRenamesOnlyOnSuccess) {
    engine::HttpClient client(Settings());
    const fs::path target = folder_ / "datas" / "songs" / "s001_a";  // the folders are made first
    const std::string md5 = engine::Md5Hex(std::span(reinterpret_cast<const std::uint8_t*>(fileBytes_.data()), fileBytes_.size()));

    auto download = client.Download(server_->Url("/file.bin"), target, md5);
    std::vector<int> percents;
    const auto deadline = std::chrono::steady_clock::now() + 15s;
    while (!download->IsDone() && std::chrono::steady_clock::now() < deadline) {
        client.Step();
        percents.push_back(download->PercentDone());
        if (!download->IsDone()) {
            EXPECT_FALSE(fs::exists(target));
        }
        client.Wait(5ms);
    }
    ASSERT_EQ(download->outcome(), HttpOutcome::Ok) << download->errorText();
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_TRUE(std::any_of(percents.begin(), percents.end(), [](int p) { return p > 0 && p < 100; }));
    EXPECT_EQ(download->PercentDone(), 100);
    EXPECT_EQ(download->bytesTotal(), fileBytes_.size());
    EXPECT_EQ(ReadText(target), std::string(fileBytes_.begin(), fileBytes_.end()));
    EXPECT_FALSE(fs::exists(target.string() + ".part"));

    // A wrong checksum (upper case accepted for the right one) leaves the old file as it was.
    std::string upper = md5;
    for (auto& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    auto again = client.Download(server_->Url("/file.bin"), target, upper);
    ASSERT_TRUE(Run(client, *again));
    EXPECT_EQ(again->outcome(), HttpOutcome::Ok);
    std::ofstream(target) << "old";
    auto mismatch = client.Download(server_->Url("/file.bin"), target, std::string(32, '0'));
    ASSERT_TRUE(Run(client, *mismatch));
    EXPECT_EQ(mismatch->outcome(), HttpOutcome::ChecksumMismatch);
    EXPECT_EQ(ReadText(target), "old");
    EXPECT_FALSE(fs::exists(target.string() + ".part"));
}

TEST_F(HttpClientTest, FailedDownloadsNeverReplaceTheOldFile) {
    engine::HttpSettings settings = Settings();
    settings.lowSpeedBytesPerSecond = 1000;
    settings.lowSpeedTime = 1s;
    engine::HttpClient client(settings);
    const struct {
        const char* path;
        HttpOutcome outcome;
    } cases[] = {
        {"/missing", HttpOutcome::HttpError},          // the 404 page is not the file
        {"/truncated", HttpOutcome::TransportError},   // cut after 1 000 of 100 000 bytes
        {"/stall", HttpOutcome::TimedOut},             // below the low-speed limit
    };
    for (const auto& c : cases) {
        const fs::path target = folder_ / "kept.bin";
        std::ofstream(target) << "old";
        auto download = client.Download(server_->Url(c.path), target);
        ASSERT_TRUE(Run(client, *download)) << c.path;
        EXPECT_EQ(download->outcome(), c.outcome) << c.path << ": " << download->errorText();
        EXPECT_EQ(ReadText(target), "old") << c.path;
        EXPECT_FALSE(fs::exists(target.string() + ".part")) << c.path;
    }
}

TEST_F(HttpClientTest, CancelStopsADownloadAtOnceAndRemovesThePartialFile) {
    engine::HttpClient client(Settings());
    const fs::path target = folder_ / "cancelled.bin";
    std::ofstream(target) << "old";
    auto download = client.Download(server_->Url("/stall"), target);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (download->bytesReceived() == 0 && std::chrono::steady_clock::now() < deadline) {
        client.Step();
        client.Wait(5ms);
    }
    ASSERT_GT(download->bytesReceived(), 0u);
    EXPECT_TRUE(fs::exists(target.string() + ".part"));
    download->Cancel();
    EXPECT_EQ(download->outcome(), HttpOutcome::Cancelled);
    EXPECT_TRUE(download->IsDone());
    EXPECT_EQ(client.active(), 0u);
    EXPECT_FALSE(fs::exists(target.string() + ".part"));
    EXPECT_EQ(ReadText(target), "old");
    client.Step();  // nothing more happens to it
    EXPECT_EQ(download->outcome(), HttpOutcome::Cancelled);

    // Transfers still running when the client goes away end as cancelled, not as successes.
    std::shared_ptr<engine::HttpTransfer> orphan;
    {
        engine::HttpClient shortLived(Settings());
        orphan = shortLived.Get(server_->Url("/hang"));
        shortLived.Step();
    }
    EXPECT_EQ(orphan->outcome(), HttpOutcome::Cancelled);
}

TEST_F(HttpClientTest, ARequestPastTheTotalTimeOutTimesOut) {
    engine::HttpSettings settings = Settings();
    settings.totalTimeout = 300ms;
    engine::HttpClient client(settings);
    auto request = client.Get(server_->Url("/hang"));
    ASSERT_TRUE(Run(client, *request));
    EXPECT_EQ(request->outcome(), HttpOutcome::TimedOut);
    EXPECT_EQ(request->status(), 0);
}

TEST_F(HttpClientTest, ACertificateThatIsNotTrustedOrNamesAnotherHostIsRefused) {
    const auto stranger = test::TestCertificate::Make(folder_, "stranger", "IP:127.0.0.1,DNS:localhost");
    const auto elsewhere = test::TestCertificate::Make(folder_, "elsewhere", "DNS:example.invalid");
    test::HttpsTestServer wrongName(elsewhere.certFile.string(), elsewhere.keyFile.string());
    AddRoutes(wrongName);
    wrongName.Start();
    const struct {
        const char* what;
        std::string caFile;
        std::string url;
    } cases[] = {
        {"signed by a key the client does not trust", stranger.certFile.string(), server_->Url("/small.txt")},
        {"only the system's trust store", "", server_->Url("/small.txt")},
        {"trusted, but for another host name", elsewhere.certFile.string(), wrongName.Url("/small.txt")},
    };
    for (const auto& c : cases) {
        engine::HttpSettings settings;
        settings.caFile = c.caFile;
        engine::HttpClient client(settings);
        auto request = client.Get(c.url);
        ASSERT_TRUE(Run(client, *request)) << c.what;
        EXPECT_EQ(request->outcome(), HttpOutcome::TransportError) << c.what;
        EXPECT_FALSE(request->errorText().empty()) << c.what;
        EXPECT_TRUE(request->body().empty()) << c.what;
    }
}

TEST_F(HttpClientTest, PlainHttpOnlyToLoopbackAndOnlyWhenAllowed) {
    test::HttpsTestServer plain("", "");
    AddRoutes(plain);
    plain.Start();
    const struct {
        std::string url;
        bool allowLoopbackHttp;
        HttpOutcome outcome;
    } cases[] = {
        {plain.Url("/small.txt", "http"), false, HttpOutcome::Refused},
        {plain.Url("/small.txt", "http"), true, HttpOutcome::Ok},
        {"http://example.org/small.txt", true, HttpOutcome::Refused},
        {"http://127.0.0.1.example.org/small.txt", true, HttpOutcome::Refused},
        {"ftp://127.0.0.1/small.txt", true, HttpOutcome::Refused},
        {"file:///etc/passwd", true, HttpOutcome::Refused},
        {"https://user:secret@127.0.0.1/", true, HttpOutcome::Refused},
        {"not a url", true, HttpOutcome::Refused},
    };
    for (const auto& c : cases) {
        engine::HttpSettings settings = Settings();
        settings.allowLoopbackHttp = c.allowLoopbackHttp;
        engine::HttpClient client(settings);
        auto request = client.Get(c.url);
        ASSERT_TRUE(Run(client, *request)) << c.url;
        EXPECT_EQ(request->outcome(), c.outcome) << c.url << ": " << request->errorText();
    }
}

TEST_F(HttpClientTest, TheLogNeverCarriesQueryStringsBodiesOrCredentials) {
    engine::HttpClient client(Settings());
    auto post = client.Post(server_->Url("/echo?session=s3cr3t"), "password=hunter2", {"Content-Type: text/plain"});
    auto get = client.Get(server_->Url("/missing?work_type=SIGN_IN&mb_email=a%40b.org&mb_pw=hunter2#frag"));
    auto refused = client.Get("http://user:hunter2@example.org/?pw=hunter2");
    ASSERT_TRUE(Run(client, *post));
    ASSERT_TRUE(Run(client, *get));
    ASSERT_EQ(log_.lines.size(), 3u);
    for (const auto& line : log_.lines) {
        for (const char* secret : {"s3cr3t", "hunter2", "a%40b", "?", "#frag", "SIGN_IN"})
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    EXPECT_TRUE(std::any_of(log_.lines.begin(), log_.lines.end(),
                            [](const std::string& line) { return line.find("POST https://127.0.0.1:") != std::string::npos && line.find("/echo") != std::string::npos; }));
}

}  // namespace
