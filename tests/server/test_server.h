// A whole server on 127.0.0.1 for tests: a temporary folder with dev-TLS files, a fresh store of
// either backend (SQLite unless told otherwise; see test_backends.h) behind a fault-injecting store, a settable clock, a log file, and a thread serving HTTPS on an
// ephemeral port. GameClient speaks to it as the game does, with certificate verification on.
#pragma once

#include <httplib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "online/protocol/account_records.h"
#include "online/protocol/answer_records.h"
#include "online/protocol/envelope.h"
#include "online/protocol/request_records.h"
#include "online/protocol/signed_token.h"
#include "server/http/https_server.h"
#include "server/service/server_context.h"
#include "server/store/faulty_store.h"
#include "test_backends.h"

namespace test {

inline constexpr const char* kGoogleKey = "google-stand-in-test-key";

// Settings for tests: minimum Argon2id cost, a sign-in stand-in key.
server::Settings TestSettings();

class TestServer {
public:
    explicit TestServer(server::Settings settings = TestSettings(), Backend backend = Backend::Sqlite);
    ~TestServer();

    int port() const { return port_; }
    const std::string& caFile() const { return tls_.caCertificate; }
    std::filesystem::path dir() const { return dir_; }
    std::filesystem::path contentDir() const { return dir_ / "content"; }
    server::ServerContext& ctx() { return *ctx_; }
    server::Store& store() { return store_->store(); }
    Backend backend() const { return store_->backend(); }
    // The --store address of this server's database, for a second store or process on the same data.
    const std::string& storeAddress() const { return store_->address(); }
    server::FaultyStore& faults() { return *faulty_; }
    server::FixedClock& clock() { return clock_; }
    std::string LogText() const;

    // A client with the test CA trusted and verification on.
    std::unique_ptr<httplib::SSLClient> Client() const;

    // A Google id token from the sign-in stand-in.
    std::string GoogleToken(const std::string& userId, const std::string& email, long long lifetime = 600) const;

private:
    std::filesystem::path dir_;
    server::TlsFiles tls_;
    server::FixedClock clock_;
    std::unique_ptr<TestStore> store_;
    std::unique_ptr<server::FaultyStore> faulty_;
    std::unique_ptr<server::ServerContext> ctx_;
    std::unique_ptr<std::ofstream> logFile_;
    std::unique_ptr<server::RequestLog> log_;
    std::unique_ptr<server::HttpsServer> https_;
    std::thread thread_;
    int port_ = -1;
};

// The game's side of the protocol: envelopes stamped with the identity of the last sign-in.
class GameClient {
public:
    explicit GameClient(TestServer& server) : server_(server), http_(server.Client()) {}

    struct Reply {
        int status = 0;
        Data::RecvPacket packet;
        std::string contentType;
        std::optional<Data::Error> error() const { return Data::ReadError(packet); }
        Data::ERRORCODE code() const { return error() ? error()->eErrorCode : Data::ERRORCODE::None; }
        template <class T>
        T As() const {
            return engine::ReadRecord<T>(packet.strJson).value_or(T{});
        }
    };

    Reply PostText(const std::string& endpoint, const std::string& body);
    Reply Send(const std::string& endpoint, Data::PROTOCOLDATA kind, const std::string& body);
    template <engine::JsonRecord T>
    Reply Send(const std::string& endpoint, Data::PROTOCOLDATA kind, const T& body) {
        return Send(endpoint, kind, engine::WriteRecord(body));
    }

    // Takes the identity of a LOGIN/SIGNUP answer, as the game's SetSessionKey does.
    Data::LoginDataResult Adopt(const Reply& reply);

    // Account service, as the safe form asks: a POSTed form.
    Data::PacketHttps AccountSignIn(const std::string& email, const std::string& password);
    Data::PacketCheckEmail EmailCheck(const std::string& email);
    int AccountSignUp(const std::string& email, const std::string& password, int country);

    Data::Identity identity;
    int number = -1;  // GameID_Number after sign-in

private:
    TestServer& server_;
    std::unique_ptr<httplib::SSLClient> http_;
};

// Shorthands for the sign-in kinds; each returns the adopted answer (GameID_Number 0 on failure).
Data::LoginDataResult SignUpGuest(GameClient& game, const std::string& device = "device-1");
Data::LoginDataResult SignUpGoogle(GameClient& game, TestServer& server, const std::string& userId);

}  // namespace test
