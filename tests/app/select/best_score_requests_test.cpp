// The best-score requests: one in flight, one waiting (the newest), known songs answered at once, and
// an error answer that frees the line instead of blocking it.
#include "app/select/best_score_requests.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/select/best_score_sender.h"
#include "content/db_mgr.h"
#include "engine/scene/game_object.h"
#include "online/game/game_mgr.h"
#include "online/protocol/envelope.h"
#include "tests/app/select/sample_songs.h"
#include "tests/support/stepped_world.h"

namespace app::select::test {
namespace {

// Runs a script of steps: "+X" the ring rests on X, "=X" the answer for X arrives (X becomes known),
// "!X" an error answer for X. Returns what was sent, the updates and the busy marks after each step.
struct Outcome {
    std::string sent;
    int starts = 0, updates = 0;
    std::string marks;  // "current/next" after the last step
};

Outcome Play(const std::vector<std::string>& steps, std::set<std::string> known = {}) {
    Outcome run;
    BestScoreRequests requests([&known](const std::string& s) { return known.contains(s); },
                               [&run](const std::string& s) { run.sent += s; });
    requests.sendPKBestScore.Connect([&run] { ++run.starts; });
    requests.updateBestScore.Connect([&run] { ++run.updates; });
    for (const std::string& step : steps) {
        const std::string song = step.substr(1);
        if (step[0] == '+') requests.SendPKBestScore(song);
        if (step[0] == '=') {
            known.insert(song);
            requests.OnAnswer(song);
        }
        if (step[0] == '!') requests.OnFailed(song);
    }
    run.marks = requests.currentSendPKBestScoreSongName() + "/" + requests.nextSendPKBestScoreSongName();
    return run;
}

TEST(BestScoreRequests, OneInFlightAndOnlyTheNewestWaits) {
    const struct {
        std::vector<std::string> steps;
        std::set<std::string> known;
        std::string sent;
        int starts, updates;
        std::string marks;
    } cases[] = {
        // A, B, C while A is out: B is replaced by C.
        {{"+A", "+B", "+C", "=A", "=C"}, {}, "AC", 4, 1, "/"},
        {{"+A", "+B", "+C", "=A"}, {}, "AC", 4, 0, "C/"},
        // Known scores: the update at once, nothing sent.
        {{"+K"}, {"K"}, "", 1, 1, "/"},
        {{"+A", "+K"}, {"K"}, "A", 2, 1, "A/"},
        // Back to the song in flight: it waits behind itself and is cleared by its own answer.
        {{"+A", "+B", "+A", "=A"}, {}, "A", 3, 1, "/"},
        // An error answer frees the line: the waiting song goes out, or the panel stops waiting.
        {{"+A", "+B", "!A", "=B"}, {}, "AB", 3, 1, "/"},
        {{"+A", "!A"}, {}, "A", 1, 1, "/"},
        {{"+A", "!A", "+A"}, {}, "AA", 2, 1, "A/"},
        // An answer to no request in flight does not put a second one on the wire.
        {{"+A", "+B", "=X"}, {}, "A", 2, 1, "A/B"},
        // No song: nothing sent, nothing left waiting.
        {{"+"}, {}, "", 1, 1, "/"},
    };
    for (const auto& c : cases) {
        std::ostringstream name;
        for (const auto& s : c.steps) name << s << ' ';
        SCOPED_TRACE(name.str());
        const Outcome run = Play(c.steps, c.known);
        EXPECT_EQ(run.sent, c.sent);
        EXPECT_EQ(run.starts, c.starts);
        EXPECT_EQ(run.updates, c.updates);
        EXPECT_EQ(run.marks, c.marks);
    }
}

// The sender files an answer in the game state before the requests hear of it, so the update finds the
// scores; an error answer reaches the screen's error display and frees the line.
TEST(BestScoreSender, FilesTheAnswerThenRaisesTheUpdateAndPassesErrorsOn) {
    content::DBMgr::Ins().SongTable.Clear();
    content::DBMgr::Ins().SongTable.Add("free1",
                                        MakeSong("free1", 0, DB::Song::LOCK_TYPE::None, {1, 4}, {6}));
    ::test::SteppedWorld world;
    engine::GameObject* holder = world.world().CreateObject("_GameMgr");
    holder->SetActive(false);
    auto& game = *holder->AddComponent<online::GameMgr>();
    holder->SetActive(true);
    BestScoreRequests requests(&BestScoreSender::IsKnown);
    BestScoreSender sender(requests);
    int updates = 0;
    bool foundOnUpdate = false;
    requests.updateBestScore.Connect([&] {
        ++updates;
        foundOnUpdate = game.MyBestScoreList.contains("free1");
    });
    std::vector<Data::ERRORCODE> errors;
    sender.onError = [&](const Data::RecvPacket& p) { errors.push_back(Data::ReadError(p)->eErrorCode); };

    // No web manager: the request fails at once instead of holding the line.
    requests.SendPKBestScore("free1");
    EXPECT_FALSE(requests.IsBusy());
    EXPECT_EQ(updates, 1);

    Data::BestScore answer;
    answer.SongIndex = "free1";
    answer.StepType = {0, 1};
    answer.StepLevel = {4, 6};
    answer.Score = {812345, 99000};
    answer.Accuracy = {97.5f, 88.25f};
    answer.Grade = {9, 5};
    answer.WorldBestNick = "Ace";
    answer.WorldBestScore = 1000000;
    sender.ReceivePK("free1", {Data::PROTOCOLDATA::MY_BEST_SCORE, engine::WriteRecord(answer)});
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(foundOnUpdate);
    auto* item = game.MyBestScoreList["free1"].Find(0, 4);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Score, 812345);
    EXPECT_EQ(game.MyBestScoreList["free1"].TotalWorldBestInfo.NickName, "Ace");

    // A second answer for the song updates its record rather than adding one.
    answer.Score = {900000, 99000};
    sender.ReceivePK("free1", {Data::PROTOCOLDATA::MY_BEST_SCORE, engine::WriteRecord(answer)});
    EXPECT_EQ(game.MyBestScoreList.size(), 1u);
    EXPECT_EQ(game.MyBestScoreList["free1"].Find(0, 4)->Score, 900000);

    sender.ReceivePK("other", {Data::PROTOCOLDATA::ERROR,
                               engine::WriteRecord(Data::Error{Data::ERRORCODE::CHECK_MAINTENANCE, ""})});
    EXPECT_EQ(errors, std::vector<Data::ERRORCODE>{Data::ERRORCODE::CHECK_MAINTENANCE});
    // A garbled answer is a failure too: nothing filed.
    sender.ReceivePK("zzz", {Data::PROTOCOLDATA::MY_BEST_SCORE, "not json"});
    EXPECT_FALSE(game.MyBestScoreList.contains("zzz"));
    content::DBMgr::Ins().SongTable.Clear();
}

}  // namespace
}  // namespace app::select::test
