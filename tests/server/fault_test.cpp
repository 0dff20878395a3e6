// A server killed in the middle of a play load loses no answered play and credits none twice: after a
// restart on the same store and port, each player's best score, experience and shoes are exactly those
// of the plays it got an answer for (plus the one in flight, once resent), and a resent body replays.
#include <httplib.h>

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "fixtures/fixture_tables.h"
#include "load_server_process.h"
#include "online/protocol/answer_records.h"
#include "online/protocol/envelope.h"
#include "online/protocol/request_records.h"
#include "test_backends.h"

#ifdef RHYTHM_SERVER_BINARY

namespace test {
namespace {

using Data::PROTOCOLDATA;

// Start goods and per-play rewards chosen so that every play's credit shows: one shoe and one
// experience point per level 1 play, far below the first level-up (no drops at level 1).
constexpr int kStartShoes = 10;
constexpr const char* kConfig = R"({"play_rate_limit_per_minute": 0, "threads": 16, "start_shoes": 10,
  "play_reward_exp_per_level": [1,1,1,1,1,1,1,1,1,1,1], "play_reward_shoes": [1,1,1,1,1,1,1,1,1,1,1]})";
constexpr const char* kSong = "free02";  // free, with a single chart of level 1
constexpr int kPlayers = 4;
constexpr int kAnsweredBeforeKill = 40;

// A player's connection to the server child, with the identity of its sign-up.
struct ProcessClient {
    ProcessClient(int port, const std::string& caFile) : http("127.0.0.1", port) {
        http.set_ca_cert_path(caFile.c_str());
        http.enable_server_certificate_verification(true);
        http.set_connection_timeout(5, 0);
        http.set_read_timeout(10, 0);
    }
    // The answer envelope; nothing after a transport failure or a status other than 200.
    std::optional<Data::RecvPacket> Post(const std::string& endpoint, const std::string& envelope) {
        auto result = http.Post(("/" + endpoint).c_str(), envelope, "application/json");
        if (!result || result->status != 200) return std::nullopt;
        return Data::MakeJsonToPacketData(result->body);
    }
    httplib::SSLClient http;
    Data::Identity identity;
    int number = 0;
};

// What one player sent and was answered.
struct PlayerLog {
    std::string gameId;
    Data::Identity identity;
    int number = 0;
    std::vector<std::pair<std::string, Data::RecvPacket>> answered;  // PLAY_END envelope → its answer
    std::string inFlight;  // a PLAY_END envelope sent when the server died, or ""
    int started = 0;       // plays begun: the next play's number
};

// Play i of a player: all perfect, a longer chart each time, so each score beats the one before.
std::string PlayEnd(const Data::Identity& identity, int i) {
    Data::SendResult result{kSong, 1, 0, 0, 100 + i, 0, 0, 0, 0, 0, 100 + i, 1};
    result.nScore = 4000 * (100 + i);
    return Data::MakePacket(PROTOCOLDATA::PLAY_END, identity, result);
}

// A client writing to the killed server gets EPIPE; the default action of its SIGPIPE would end the
// whole test program instead.
class IgnoreBrokenPipes {
public:
    IgnoreBrokenPipes() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGPIPE, &ignore, &before_);
    }
    ~IgnoreBrokenPipes() { sigaction(SIGPIPE, &before_, nullptr); }

private:
    struct sigaction before_ {};
};

// The test's folder goes with the test, also when an assertion ends it early.
struct TemporaryFolder {
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "rhythm-fault-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

class FaultTest : public BackendTest {};

TEST_P(FaultTest, AnsweredPlaysSurviveAKillAndNoneIsCreditedTwice) {
    const IgnoreBrokenPipes ignorePipes;
    TestStore fresh(GetParam());
    const TemporaryFolder folder;
    const std::filesystem::path& dir = folder.path;
    std::ofstream(dir / "config.json") << kConfig;
    ServerProcessOptions options;
    options.binary = RHYTHM_SERVER_BINARY;
    options.store = fresh.address();
    options.tlsDir = (dir / "tls").string();
    options.tables = FixtureTablesPath().string();
    options.config = (dir / "config.json").string();
    options.logFile = (dir / "server.log").string();
    options.stderrFile = (dir / "server.err").string();
    auto started = ServerProcess::Start(options);
    ASSERT_TRUE(started) << started.error().message;
    auto server = std::move(started.value());
    const int port = server->port();

    std::vector<PlayerLog> logs(kPlayers);
    for (auto& log : logs) {
        ProcessClient client(port, server->caFile());
        auto answer = client.Post("sign_up_guest.php", Data::MakePacket(PROTOCOLDATA::SIGNUP, {},
                                                                        Data::SignUpData{"", "", 1, "fault-device", ""}));
        ASSERT_TRUE(answer && answer->eDType == PROTOCOLDATA::SIGNUP);
        const auto signedUp = engine::ReadRecord<Data::LoginDataResult>(answer->strJson).value();
        log.gameId = signedUp.GameID;
        log.identity = {Data::LOGIN_TYPE::Guest, signedUp.GameID, signedUp.SessionKey};
        log.number = signedUp.GameID_Number;
    }

    // Each player plays back to back until the server dies under it.
    std::atomic<int> answered{0};
    std::vector<std::thread> players;
    for (auto& log : logs) {
        players.emplace_back([&, port] {
            ProcessClient client(port, server->caFile());
            for (int i = 0;; ++i) {
                log.started = i + 1;
                const auto start = Data::MakePacket(PROTOCOLDATA::PLAY_START, log.identity,
                                                    Data::SendPlayStart{kSong, 1, 0, 0, 0, 0});
                const auto started = client.Post("play_start.php", start);
                if (!started) return;
                ASSERT_EQ(started->eDType, PROTOCOLDATA::PLAY_START) << started->strJson;
                log.inFlight = PlayEnd(log.identity, i);
                const auto ended = client.Post("save_game_result.php", log.inFlight);
                if (!ended) return;
                ASSERT_EQ(ended->eDType, PROTOCOLDATA::PLAY_END) << ended->strJson;
                log.answered.emplace_back(log.inFlight, *ended);
                log.inFlight.clear();
                ++answered;
            }
        });
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (answered < kAnsweredBeforeKill && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server->Kill();
    for (auto& player : players) player.join();
    ASSERT_GE(answered.load(), kAnsweredBeforeKill) << "the load did not get going: " << ReadWholeFile(options.stderrFile);

    options.port = port;
    started = ServerProcess::Start(options);
    ASSERT_TRUE(started) << started.error().message;
    server = std::move(started.value());
    ASSERT_EQ(server->port(), port);

    for (auto& log : logs) {
        SCOPED_TRACE("player " + std::to_string(log.number));
        ProcessClient client(port, server->caFile());
        // The play in flight may or may not have been stored; resent, it is either replayed or ended now.
        if (!log.inFlight.empty()) {
            const auto answer = client.Post("save_game_result.php", log.inFlight);
            ASSERT_TRUE(answer && answer->eDType == PROTOCOLDATA::PLAY_END) << (answer ? answer->strJson : "no answer");
            log.answered.emplace_back(log.inFlight, *answer);
        }
        // One more play. Its start also replaces a play whose start the server stored but never
        // answered, which an identical result would end as a new play rather than replay the last.
        const auto restarted = client.Post("play_start.php", Data::MakePacket(PROTOCOLDATA::PLAY_START, log.identity,
                                                                              Data::SendPlayStart{kSong, 1, 0, 0, 0, 0}));
        ASSERT_TRUE(restarted && restarted->eDType == PROTOCOLDATA::PLAY_START);
        const std::string body = PlayEnd(log.identity, log.started);
        const auto ended = client.Post("save_game_result.php", body);
        ASSERT_TRUE(ended && ended->eDType == PROTOCOLDATA::PLAY_END) << (ended ? ended->strJson : "no answer");
        log.answered.emplace_back(body, *ended);
        // That play resent replays its answer and credits nothing.
        const auto& [lastBody, lastAnswer] = log.answered.back();
        const auto replay = client.Post("save_game_result.php", lastBody);
        ASSERT_TRUE(replay);
        EXPECT_EQ(replay->eDType, PROTOCOLDATA::PLAY_END);
        EXPECT_EQ(replay->strJson, lastAnswer.strJson);

        int exp = 0, shoes = kStartShoes, best = 0;
        for (const auto& [body, answer] : log.answered) {
            const auto result = engine::ReadRecord<Data::ReceiveResult>(answer.strJson).value();
            exp += result.AddExp;
            shoes += result.AddShoes;
            best = std::max(best, result.Score);
            EXPECT_EQ(result.TotalExp, exp) << "each answer carries the totals after its own play";
            EXPECT_EQ(result.Shoes, shoes);
        }
        const auto login = client.Post("login_guest.php", Data::MakePacket(PROTOCOLDATA::LOGIN, {},
                                                                           Data::LogInData{log.gameId, "fault-device", "", false, ""}));
        ASSERT_TRUE(login && login->eDType == PROTOCOLDATA::LOGIN);
        const auto account = engine::ReadRecord<Data::LoginDataResult>(login->strJson).value();
        EXPECT_EQ(account.TotalExp, exp);
        EXPECT_EQ(account.Shoes, shoes);

        const Data::Identity identity{Data::LOGIN_TYPE::Guest, account.GameID, account.SessionKey};
        const auto scores = client.Post("get_best_score.php", Data::MakePacket(PROTOCOLDATA::MY_BEST_SCORE, identity,
                                                                               Data::SendBestScore{log.number, kSong}));
        ASSERT_TRUE(scores && scores->eDType == PROTOCOLDATA::MY_BEST_SCORE) << (scores ? scores->strJson : "");
        const auto record = engine::ReadRecord<Data::BestScore>(scores->strJson).value();
        ASSERT_EQ(record.Score.size(), 1u);
        EXPECT_EQ(record.Score[0], best);
    }
    EXPECT_TRUE(server->Stop());
}

RHYTHM_ON_EVERY_BACKEND(FaultTest);

}  // namespace
}  // namespace test

#endif  // RHYTHM_SERVER_BINARY
