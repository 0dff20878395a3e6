// The loopback test server and the game-side client.
#include "test_server.h"

#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace test {
namespace {

// As in rhythm-server's main: a peer that vanished mid-write (a killed server, a client that gave up)
// is an error on that connection, not the end of the test program.
const bool kSigpipeIgnored = [] {
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}();

}  // namespace

server::Settings TestSettings() {
    server::Settings s;
    s.argon2_opslimit = 1;
    s.argon2_memlimit = 8192;
    s.google_signin_key = kGoogleKey;
    s.threads = 4;
    return s;
}

TestServer::TestServer(server::Settings settings, Backend backend)
    : clock_(std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "rhythm-server-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    std::filesystem::create_directories(contentDir());

    auto tls = server::EnsureDevTls((dir_ / "tls").string());
    if (!tls) throw std::runtime_error(tls.error().message);
    tls_ = tls.value();
    store_ = std::make_unique<TestStore>(backend);
    faulty_ = std::make_unique<server::FaultyStore>(store_->store());
    auto ctx = server::MakeServerContext(settings, *faulty_, clock_, {});
    if (!ctx) throw std::runtime_error(ctx.error().message);
    ctx_ = std::move(ctx.value());
    logFile_ = std::make_unique<std::ofstream>(dir_ / "server.log");
    log_ = std::make_unique<server::RequestLog>(*logFile_, clock_);
    https_ = std::make_unique<server::HttpsServer>(*ctx_, tls_, contentDir().string(), *log_);
    if (!https_->valid()) throw std::runtime_error("TLS files not loaded");
    port_ = https_->Bind("127.0.0.1", 0);
    if (port_ <= 0) throw std::runtime_error("cannot bind 127.0.0.1");
    ctx_->settings.public_base_url = "https://127.0.0.1:" + std::to_string(port_) + "/";
    thread_ = std::thread([this] { https_->Run(); });
}

TestServer::~TestServer() {
    https_->Stop();
    thread_.join();
    https_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

std::string TestServer::LogText() const {
    std::ifstream in(dir_ / "server.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::unique_ptr<httplib::SSLClient> TestServer::Client() const {
    auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", port_);
    client->set_ca_cert_path(tls_.caCertificate.c_str());
    client->enable_server_certificate_verification(true);
    client->set_connection_timeout(5, 0);
    client->set_read_timeout(10, 0);
    return client;
}

std::string TestServer::GoogleToken(const std::string& userId, const std::string& email, long long lifetime) const {
    return Data::SignIdentityToken({"rhythm-signin-standin", "rhythm-game", userId, email, clock_.Now() + lifetime},
                                   kGoogleKey);
}

GameClient::Reply GameClient::PostText(const std::string& endpoint, const std::string& body) {
    Reply reply;
    auto result = http_->Post(("/" + endpoint).c_str(), body, "application/json");
    if (!result) {
        ADD_FAILURE() << endpoint << ": transport failure " << httplib::to_string(result.error());
        return reply;
    }
    reply.status = result->status;
    reply.contentType = result->get_header_value("Content-Type");
    if (auto packet = Data::MakeJsonToPacketData(result->body)) reply.packet = *packet;
    return reply;
}

GameClient::Reply GameClient::Send(const std::string& endpoint, Data::PROTOCOLDATA kind, const std::string& body) {
    return PostText(endpoint, Data::MakePacket(kind, identity, body));
}

Data::LoginDataResult GameClient::Adopt(const Reply& reply) {
    const auto result = reply.As<Data::LoginDataResult>();
    if (reply.packet.eDType == Data::PROTOCOLDATA::LOGIN || reply.packet.eDType == Data::PROTOCOLDATA::SIGNUP) {
        identity = {static_cast<Data::LOGIN_TYPE>(result.LType), result.GameID, result.SessionKey};
        number = result.GameID_Number;
    }
    return result;
}

Data::PacketHttps GameClient::AccountSignIn(const std::string& email, const std::string& password) {
    auto result = http_->Post("/zeb.module.Series9/zeb.Series9.basic.php",
                              httplib::Params{{"work_type", "SIGN_IN"}, {"mb_email", email}, {"mb_password", password}});
    if (!result) return {};
    return engine::ReadRecord<Data::PacketHttps>(result->body).value_or(Data::PacketHttps{});
}

Data::PacketCheckEmail GameClient::EmailCheck(const std::string& email) {
    auto result = http_->Get(("/zeb.module.Series9/zeb.Series9.basic.php?work_type=EMAIL_CHECK&mb_email=" +
                              httplib::detail::encode_query_param(email))
                                 .c_str());
    if (!result) return {};
    return engine::ReadRecord<Data::PacketCheckEmail>(result->body).value_or(Data::PacketCheckEmail{});
}

int GameClient::AccountSignUp(const std::string& email, const std::string& password, int country) {
    auto result = http_->Post("/zeb.module.Series9/zeb.Series9.basic.php",
                              httplib::Params{{"work_type", "SIGN_UP"},
                                              {"mb_email", email},
                                              {"mb_password", password},
                                              {"mb_country", std::to_string(country)}});
    if (!result) return -1;
    return engine::ReadRecord<Data::PacketHttps>(result->body).value_or(Data::PacketHttps{}).main_data.result_status;
}

Data::LoginDataResult SignUpGuest(GameClient& game, const std::string& device) {
    return game.Adopt(game.Send("sign_up_guest.php", Data::PROTOCOLDATA::SIGNUP, Data::SignUpData{"", "", 1, device, ""}));
}

Data::LoginDataResult SignUpGoogle(GameClient& game, TestServer& server, const std::string& userId) {
    Data::SignUpData body{userId + "@mail.test", userId, 2, "device-g", server.GoogleToken(userId, userId + "@mail.test")};
    return game.Adopt(game.Send("sign_up_google.php", Data::PROTOCOLDATA::SIGNUP, body));
}

}  // namespace test
