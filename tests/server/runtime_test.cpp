// The server as the game embeds it: started on a thread on a free loopback port, answering over
// HTTPS with its own dev-TLS files, and stopped at once or after use.
#include "server/server_runtime.h"

#include <httplib.h>

#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "online/protocol/answer_records.h"
#include "online/protocol/envelope.h"

namespace {

// Runs real ServerRuntime instances in a temporary directory per test, which holds both the SQLite
// store and the TLS files, and checks HTTPS answers, shutdown and refused starts. Options ties a
// runtime to that directory and to the test's log stream. Each test declares the directory and the
// stream before its runtimes, so these are destroyed in reverse order, runtimes first, while their
// files and log still exist.
struct TempDir {
    TempDir() {
        // mkdtemp writes the generated name over the X characters, so it needs a writable string,
        // not a literal.
        std::string pattern = (std::filesystem::temp_directory_path() / "rhythm-runtime-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

// The options keep only a pointer to the log, so the stream must outlive the runtime. The low
// Argon2 limits keep hashing cheap.
server::RuntimeOptions Options(const TempDir& dir, std::ostream& log) {
    server::RuntimeOptions options;
    options.store = "sqlite:" + (dir.path / "store.sqlite").string();
    options.devTlsDir = (dir.path / "tls").string();
    options.settings.argon2_opslimit = 1;
    options.settings.argon2_memlimit = 8192;
    options.log = &log;
    return options;
}

TEST(ServerRuntime, AnswersOverHttpsOnAFreePortAndStops) {
    TempDir dir;
    std::ostringstream log;
    auto runtime = server::ServerRuntime::Start(Options(dir, log));
    ASSERT_TRUE(runtime) << runtime.error().message;
    EXPECT_GT(runtime.value()->port(), 0);
    EXPECT_EQ(runtime.value()->baseUrl(), "https://127.0.0.1:" + std::to_string(runtime.value()->port()) + "/");

    httplib::SSLClient client("127.0.0.1", runtime.value()->port());
    // The certificate comes from the runtime's own CA, which the system does not know; without
    // this path, verification would reject the connection.
    client.set_ca_cert_path(runtime.value()->tls().caCertificate.c_str());
    client.enable_server_certificate_verification(true);
    const auto reply = client.Post("/version_check.php", Data::MakePacket(Data::PROTOCOLDATA::CHECKVERSION, {}, std::string()),
                                   "application/json");
    ASSERT_TRUE(reply);
    const auto packet = Data::MakeJsonToPacketData(reply->body);
    ASSERT_TRUE(packet);
    EXPECT_EQ(engine::ReadRecord<Data::CheckVersion>(packet->strJson)->CDN, runtime.value()->baseUrl() + "content/");
    // The string stream has no locking of its own, so the log is read only after Stop and Wait.
    runtime.value()->Stop();
    runtime.value()->Wait();
    EXPECT_NE(log.str().find("endpoint=version_check.php"), std::string::npos);
}

TEST(ServerRuntime, StopsEvenRightAfterStartAndRefusesAMissingStore) {
    TempDir dir;
    std::ostringstream log;
    for (int i = 0; i < 3; ++i) {
        auto runtime = server::ServerRuntime::Start(Options(dir, log));
        ASSERT_TRUE(runtime) << runtime.error().message;
    }  // each one is destroyed at once: stop and join must not hang
    auto options = Options(dir, log);
    // SQLite can create a missing database file but not a missing folder, so this path cannot be
    // opened.
    options.store = "sqlite:" + (dir.path / "no-such-folder" / "store.sqlite").string();
    const auto failed = server::ServerRuntime::Start(options);
    ASSERT_FALSE(failed);
    EXPECT_NE(failed.error().message.find("cannot open"), std::string::npos) << failed.error().message;
}

}  // namespace

namespace {

TEST(ServerRuntime, APortInUseIsAnErrorNotASharedListener) {
    TempDir dir;
    std::ostringstream log;
    auto first = server::ServerRuntime::Start(Options(dir, log));
    ASSERT_TRUE(first) << first.error().message;
    auto options = Options(dir, log);
    // A separate store keeps the second start from failing over the first one's database, leaving
    // the port as the conflict.
    options.store = "sqlite:" + (dir.path / "second.sqlite").string();
    options.port = first.value()->port();
    const auto second = server::ServerRuntime::Start(options);
    ASSERT_FALSE(second);
    EXPECT_NE(second.error().message.find("cannot listen"), std::string::npos) << second.error().message;
}

}  // namespace
