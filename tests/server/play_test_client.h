// What the play suites share: a server on the suite's backend with the fixture tables and no start
// rate limit, guest players, requests of the play endpoints, grants and reads behind the endpoints.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fixtures/fixture_tables.h"
#include "server/service/economy/grant.h"
#include "server/service/game_tx.h"
#include "test_backends.h"
#include "test_server.h"

namespace test {

class PlayTest : public BackendTest {
protected:
    void SetUp() override {
        BackendTest::SetUp();
        if (IsSkipped()) return;
        server::Settings settings = TestSettings();
        settings.play_rate_limit_per_minute = 0;
        Tune(settings);
        server_ = std::make_unique<TestServer>(settings, GetParam());
        server_->ctx().tables = FixtureTables();
    }
    virtual void Tune(server::Settings&) {}

    TestServer& server() { return *server_; }

    // A signed-up guest with its nickname set.
    std::unique_ptr<GameClient> NewPlayer(const std::string& nick) {
        auto game = std::make_unique<GameClient>(*server_);
        SignUpGuest(*game, "device-" + nick);
        Data::NickName name{game->number, nick};
        EXPECT_EQ(game->Send("sign_up_nickname.php", Data::PROTOCOLDATA::SET_NICKNAME, name).code(), Data::ERRORCODE::None);
        return game;
    }

    GameClient::Reply Start(GameClient& game, const std::string& song, int type, int level, int m = 0, int l = 0,
                            int s = 0) {
        Data::SendPlayStart start{song, level, type, m, l, s};
        return game.Send("play_start.php", Data::PROTOCOLDATA::PLAY_START, start);
    }

    GameClient::Reply End(GameClient& game, const Data::SendResult& result) {
        return game.Send("save_game_result.php", Data::PROTOCOLDATA::PLAY_END, result);
    }

    // A plausible result: the combo is every perfect and great, the score is the caller's.
    static Data::SendResult Result(const std::string& song, int type, int level, std::array<int, 6> counts, int score,
                                   int result = 1) {
        Data::SendResult r;
        r.strSongIndex = song;
        r.nStepType = type;
        r.nStepLevel = level;
        r.nPerfect1 = counts[0];
        r.nPerfect2 = counts[1];
        r.nGreat = counts[2];
        r.nGood = counts[3];
        r.nBad = counts[4];
        r.nMiss = counts[5];
        r.nMaxCombo = counts[0] + counts[1] + counts[2];
        r.nScore = score;
        r.Result = result;
        return r;
    }

    // Start and end one play; the end's answer.
    Data::ReceiveResult Play(GameClient& game, const Data::SendResult& result) {
        EXPECT_EQ(Start(game, result.strSongIndex, result.nStepType, result.nStepLevel).code(), Data::ERRORCODE::None);
        const auto end = End(game, result);
        EXPECT_EQ(end.code(), Data::ERRORCODE::None);
        return end.As<Data::ReceiveResult>();
    }

    // Goods, experience or a song through the one grant road, as another endpoint would give them.
    void GrantTo(GameClient& game, int kind, const std::string& sub, int value) {
        auto done = server::InPlayerTransaction<server::Granted>(
            server_->ctx(), game.number, Data::PROTOCOLDATA::NONE,
            [&](server::GameTx& tx) { return server::Grant(tx, kind, sub, value); });
        ASSERT_TRUE(done.ok());
    }

    server::PlayerRow Player(GameClient& game) {
        auto row = server_->store().FindPlayerById(game.number);
        EXPECT_TRUE(row.ok() && row.value());
        return row.ok() ? row.value().value_or(server::PlayerRow{}) : server::PlayerRow{};
    }

    // One number from the store, read in the player's transaction.
    long long Number(GameClient& game, const std::string& sql, const std::vector<server::SqlValue>& more = {}) {
        long long out = -1;
        // Built by count and copy, not by push_back of a temporary: GCC 12 sees a false "maybe
        // uninitialized" in moving a variant with a string into a vector.
        std::vector<server::SqlValue> params(1, server::SqlValue(static_cast<long long>(game.number)));
        params.insert(params.end(), more.begin(), more.end());
        server_->store().WithPlayer(game.number, [&](server::SqlSession& s) {
            auto r = s.Run(sql, params);
            EXPECT_TRUE(r.ok()) << r.message();
            if (r.ok() && !r.value().empty()) out = r.value().Int(0, 0);
            return server::StoreOk();
        });
        return out;
    }

private:
    std::unique_ptr<TestServer> server_;
};

}  // namespace test
