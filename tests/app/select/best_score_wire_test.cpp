// The best-score requests over a real loopback server: turning over A, B, C while A is out puts A and
// C on the wire only, without the waiting popup; the answers land in the game state; an error answer
// reaches the screen's error display and lets the waiting song go out.
#include <gtest/gtest.h>

#include <httplib.h>

#include <mutex>
#include <set>
#include <thread>

#include "app/select/best_score_requests.h"
#include "app/select/best_score_sender.h"
#include "online/protocol/envelope.h"
#include "online/web/common_error.h"
#include "tests/online/online_fixture.h"

namespace app::select::test {
namespace {

// Answers every best-score request for its song; `failing` songs get an error answer.
class ScoreServer {
public:
    ScoreServer() {
        server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            const auto packet = Data::ReadSendPacket(req.body).value_or(Data::SendPacket{});
            const auto body =
                engine::ReadRecord<Data::SendBestScore>(packet.strJson).value_or(Data::SendBestScore{});
            std::lock_guard lock(mutex_);
            seen_.push_back(req.path + " " + std::to_string(static_cast<int>(packet.eDType)) + " " +
                            body.SongIndex);
            Data::BestScore answer;
            answer.SongIndex = body.SongIndex;
            answer.StepType = {0};
            answer.StepLevel = {3};
            answer.Score = {777000};
            answer.Accuracy = {93.5f};
            answer.Grade = {7};
            const Data::RecvPacket reply =
                failing_.contains(body.SongIndex)
                    ? Data::MakeErrorPacket(Data::ERRORCODE::DB_UPDATEFail)
                    : Data::MakeAnswerPacket(Data::PROTOCOLDATA::MY_BEST_SCORE, answer);
            res.set_content(Data::WriteRecvPacket(reply), "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~ScoreServer() {
        server_.stop();
        thread_.join();
    }
    void Fail(const std::string& song) {
        std::lock_guard lock(mutex_);
        failing_.insert(song);
    }
    std::vector<std::string> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/game"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<std::string> seen_;
    std::set<std::string> failing_;
};

TEST(BestScoreWire, ATurnOverThreeSongsSendsTheFirstAndTheLastAndFilesTheAnswers) {
    online::test::OnlineTables tables;
    for (const char* song : {"A", "B", "C", "D"}) tables.AddSong(song, {3}, {});
    ScoreServer server;
    online::test::OnlineWorld w;
    online::WebSettings settings;
    settings.gameServerUrl = server.base();
    settings.allowLoopbackHttp = true;
    settings.totalTimeout = std::chrono::milliseconds(3000);
    w.web->SetSettings(settings);
    online::WebManager::SetSessionKey(Data::LOGIN_TYPE::Guest, "g-1", 4242);

    BestScoreRequests requests(&BestScoreSender::IsKnown);
    BestScoreSender sender(requests);
    std::vector<std::string> errors;
    sender.onError = [&](const Data::RecvPacket& p) {
        errors.push_back(online::ErrorKey(Data::ReadError(p)->eErrorCode));
    };
    requests.SendPKBestScore("A");
    requests.SendPKBestScore("B");
    requests.SendPKBestScore("C");
    const bool waitingPopupSeen = w.web->IsWaitingPopup();
    ASSERT_TRUE(w.RunUntil([&] { return !requests.IsBusy(); }));
    EXPECT_FALSE(waitingPopupSeen);
    const std::string kind = std::to_string(static_cast<int>(Data::PROTOCOLDATA::MY_BEST_SCORE));
    EXPECT_EQ(server.seen(), (std::vector<std::string>{"/game/get_best_score.php " + kind + " A",
                                                       "/game/get_best_score.php " + kind + " C"}));
    EXPECT_TRUE(w.game->MyBestScoreList.contains("A"));
    EXPECT_FALSE(w.game->MyBestScoreList.contains("B"));
    ASSERT_TRUE(w.game->MyBestScoreList.contains("C"));
    EXPECT_EQ(w.game->MyBestScoreList["C"].Find(0, 3)->Score, 777000);

    // Known now: nothing more goes out.
    requests.SendPKBestScore("A");
    EXPECT_FALSE(requests.IsBusy());

    // An error answer for D while B waits: the error is shown and B still goes out.
    server.Fail("D");
    requests.SendPKBestScore("D");
    requests.SendPKBestScore("B");
    ASSERT_TRUE(w.RunUntil([&] { return !requests.IsBusy(); }));
    EXPECT_EQ(errors, std::vector<std::string>{online::ErrorKey(Data::ERRORCODE::DB_UPDATEFail)});
    EXPECT_EQ(server.seen().size(), 4u);
    EXPECT_TRUE(w.game->MyBestScoreList.contains("B"));
    EXPECT_FALSE(w.game->MyBestScoreList.contains("D"));
}

}  // namespace
}  // namespace app::select::test
