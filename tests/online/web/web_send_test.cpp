// Requests over a real loopback HTTP server: the waiting popup, delivery, quiet ends, and the resend
// popup for failed transfers, error statuses, other statuses and a hung server.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "tests/online/online_fixture.h"

namespace online::test {
namespace {

// A game server stand-in: records each request and answers with what the test sets.
class LoopbackServer {
public:
    // Copies of the request's fields, because the request object belongs to the server and does
    // not outlive its handler.
    struct Seen {
        std::string path, contentType, body;
    };
    using Reply = std::function<void(const httplib::Request&, httplib::Response&)>;

    // The handler runs on the server's own threads while the test thread reads the records and
    // changes the reply, so both sides go through mutex_.
    LoopbackServer() {
        server_.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Reply reply;
            {
                // The lock covers the record and the copy of the reply, not the reply itself. A
                // reply that sleeps would otherwise block seen(), count(), Answer() and the other
                // requests, and the test with slow.php needs fast.php answered meanwhile.
                std::lock_guard lock(mutex_);
                seen_.push_back({req.path, req.get_header_value("Content-Type"), req.body});
                reply = reply_;
            }
            if (reply) reply(req, res);
        });
        // Binding happens here and not in the thread, so port_ is set before base() can be called.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LoopbackServer() {
        // stop() makes listen_after_bind return. Without it the join would wait forever, and
        // without the join the destructor of a running std::thread would end the process.
        server_.stop();
        thread_.join();
    }
    void Answer(Reply reply) {
        std::lock_guard lock(mutex_);
        reply_ = std::move(reply);
    }
    void AnswerWith(int status, std::string body) {
        // Status and body are captured by value: the reply runs later, on another thread, and may
        // run for several requests.
        Answer([status, body](const httplib::Request&, httplib::Response& res) {
            res.status = status;
            res.set_content(body, "application/json");
        });
    }
    // Returns a copy made under the lock, so a test can walk through it while the server thread
    // goes on adding requests.
    std::vector<Seen> seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    std::size_t count() { return seen().size(); }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/game"; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::vector<Seen> seen_;
    Reply reply_;
};

// Members are destroyed in reverse order, so the world with its web manager is gone before the
// server stops and before the tables go.
struct WebSend : ::testing::Test {
    OnlineTables tables;
    LoopbackServer server;
    OnlineWorld w;
    std::vector<Data::RecvPacket> received;

    void SetUp() override {
        WebSettings settings;
        settings.gameServerUrl = server.base();  // the "/" is added
        settings.allowLoopbackHttp = true;
        settings.totalTimeout = std::chrono::milliseconds(3000);
        w.web->SetSettings(settings);
        // The key 4242 is what the resend test later reads back as SKey from the envelope.
        WebManager::SetSessionKey(Data::LOGIN_TYPE::Guest, "g-1", 4242);
    }
    CallBackFunc_Receive Receiver() {
        // Each delivery appends a packet, so the size of received tells how many answers arrived.
        return [this](const Data::RecvPacket& p) { received.push_back(p); };
    }
    std::string Envelope() { return WebManager::MakePacket(Data::PROTOCOLDATA::PLAYER_SONG_LIST, WebManager::MakeToJson()); }
    // Runs until the request count reaches n and the routines have settled.
    bool Settle(std::size_t requests) {
        // The server counts a request before it replies, so the count alone would be met with the
        // answer still on its way; hence the wait for idle transfers and routines too. The count
        // runs from the start of the server, not from the last call.
        return w.RunUntil([&] { return server.count() >= requests && w.web->client().active() == 0 && w.world.routines().running() == 0; });
    }
};

TEST_F(WebSend, TheAnswerReachesTheReceiverWhileTheWaitingPopupIsShownOnlyUntilTheEnd) {
    const Data::RecvPacket answer{Data::PROTOCOLDATA::PLAYER_SONG_LIST, R"({"SongIndex":["s001"]})"};
    server.AnswerWith(200, Data::WriteRecvPacket(answer));
    EXPECT_FALSE(w.web->IsWaitingPopup());
    // Kept in a variable so that the body the server saw can be compared with it byte for byte.
    const std::string envelope = Envelope();
    w.web->Send(envelope, "get_player_songlist.php", Receiver(), true);
    // The popup is up as soon as Send returns, before the world has run a single step.
    EXPECT_TRUE(w.web->IsWaitingPopup());
    ASSERT_TRUE(w.RunUntil([&] { return !received.empty(); }));
    EXPECT_FALSE(w.web->IsWaitingPopup());
    EXPECT_EQ(received[0].eDType, answer.eDType);
    EXPECT_EQ(received[0].strJson, answer.strJson);
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].path, "/game/get_player_songlist.php");
    EXPECT_EQ(seen[0].contentType, "application/json");
    EXPECT_EQ(seen[0].body, envelope);
    EXPECT_TRUE(w.popup.texts.empty());
}

// Two requests out: the first answer leaves the popup up for the other, the last one takes it down.
TEST_F(WebSend, TheWaitingPopupStaysUpUntilTheLastRequestThatShowsItEnds) {
    // Atomic because the test thread sets it while a server thread polls it.
    std::atomic<bool> release{false};
    const std::string body = Data::WriteRecvPacket({Data::PROTOCOLDATA::PLAYER_SONG_LIST, R"({"SongIndex":[]})"});
    server.Answer([&release, body](const httplib::Request& req, httplib::Response& res) {
        if (req.path.ends_with("slow.php"))
            while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        res.status = 200;
        res.set_content(body, "application/json");
    });
    w.web->Send(Envelope(), "slow.php", Receiver(), true);
    w.web->Send(Envelope(), "fast.php", Receiver(), true);
    EXPECT_EQ(w.web->waitingRequests(), 2);
    // With slow.php held back, the one answer that can have arrived is that of fast.php.
    ASSERT_TRUE(w.RunUntil([&] { return received.size() == 1; }));
    EXPECT_TRUE(w.web->IsWaitingPopup()) << "the slow request is still out";
    release = true;
    ASSERT_TRUE(w.RunUntil([&] { return received.size() == 2; }));
    EXPECT_FALSE(w.web->IsWaitingPopup());
    EXPECT_EQ(w.web->waitingRequests(), 0);
    // A hold by hand ends with its release, or with the last request out (the screens that show it
    // before they send leave its hiding to the answer).
    w.web->SetWaitingPopup(true);
    w.web->SetWaitingPopup(false);
    EXPECT_FALSE(w.web->IsWaitingPopup());
    // Here nobody calls SetWaitingPopup(false): the end of the one request out must also clear the
    // hold made by hand.
    w.web->SetWaitingPopup(true);
    w.web->Send(Envelope(), "fast.php", Receiver(), true);
    ASSERT_TRUE(w.RunUntil([&] { return received.size() == 3; }));
    EXPECT_FALSE(w.web->IsWaitingPopup());
}

TEST_F(WebSend, WithoutAReceiverNoWaitingPopupAndTheAnswerIsDroppedButErrorsStillResend) {
    tables.db().mStringTable.Set("status 500", "The server had a problem.");
    server.AnswerWith(200, Data::WriteRecvPacket({Data::PROTOCOLDATA::PLAY_END, "{}"}));
    // The last argument asks for the waiting popup, yet a null receiver keeps it hidden.
    w.web->Send(Envelope(), "x.php", nullptr, true);
    EXPECT_FALSE(w.web->IsWaitingPopup());
    ASSERT_TRUE(Settle(1));
    EXPECT_TRUE(w.popup.texts.empty());

    server.AnswerWith(500, "");
    w.web->Send(Envelope(), "x.php", nullptr, true);
    ASSERT_TRUE(w.RunUntil([&] { return w.popup.shown; }));
    EXPECT_EQ(w.popup.texts.back(), "The server had a problem.");
    // The answer is changed before the popup closes, since closing it sends the request again. An
    // empty 200 is enough to end it quietly, because no receiver waits.
    server.AnswerWith(200, "");
    w.popup.Close();
    // Three requests in total: the dropped answer, the 500 and its resend.
    ASSERT_TRUE(Settle(3));
    EXPECT_FALSE(w.popup.shown);
}

TEST_F(WebSend, AnEmptyOrUnreadableAnswerIsAFailedTransferWhenAReceiverWaits) {
    tables.db().mStringTable.Set("server error", "The server could not handle the request.");
    // Three ways to be unreadable: no body, text that is not JSON, and JSON that is not an object.
    for (const char* body : {"", "not json", "[]"}) {
        received.clear();
        w.popup.texts.clear();
        server.AnswerWith(200, body);
        // Each pass adds two requests, the failed one and its resend. The server keeps its count
        // across passes, so the check is relative: the first pass goes from 0 to 2, the second
        // from 2 to 4.
        const std::size_t before = server.count();
        w.web->Send(Envelope(), "x.php", Receiver(), true);
        ASSERT_TRUE(w.RunUntil([&] { return w.popup.shown; })) << body;
        EXPECT_TRUE(received.empty()) << body;
        EXPECT_EQ(w.popup.texts.back(), "The server could not handle the request.") << body;
        EXPECT_FALSE(w.web->IsWaitingPopup());
        // Dismissing sends it again; this time the answer is good.
        server.AnswerWith(200, Data::WriteRecvPacket({Data::PROTOCOLDATA::PLAYER_SONG_LIST, "{}"}));
        w.popup.Close();
        ASSERT_TRUE(w.RunUntil([&] { return received.size() == 1; })) << body;
        EXPECT_EQ(server.count(), before + 2) << body;
    }
}

TEST_F(WebSend, EachDismissalSendsTheIdenticalEnvelopeAgain) {
    server.AnswerWith(503, "busy");
    w.web->Send(Envelope(), "get_player_songlist.php", Receiver(), true);
    for (int dismissal = 1; dismissal <= 3; ++dismissal) {
        // Waiting for the routines as well means the failed attempt has fully ended before its
        // popup is dismissed.
        ASSERT_TRUE(w.RunUntil([&] { return w.popup.shown && w.world.routines().running() == 0; })) << dismissal;
        EXPECT_FALSE(w.web->IsWaitingPopup());
        // Set before the third Close(), so the resend which that dismissal starts is the one that
        // succeeds. The server thus sees one first try and three resends, 4 requests, and 3 popups
        // are shown.
        if (dismissal == 3) server.AnswerWith(200, Data::WriteRecvPacket({Data::PROTOCOLDATA::PLAYER_SONG_LIST, "{}"}));
        w.popup.Close();
        EXPECT_TRUE(w.web->IsWaitingPopup());  // the resend shows it again
    }
    ASSERT_TRUE(w.RunUntil([&] { return received.size() == 1; }));
    auto seen = server.seen();
    ASSERT_EQ(seen.size(), 4u);
    for (const auto& s : seen) EXPECT_EQ(s.body, seen[0].body);
    EXPECT_EQ(Data::ReadSendPacket(seen[0].body)->SKey, 4242);
    EXPECT_EQ(w.popup.texts.size(), 3u);
}

TEST_F(WebSend, AStatusBelow400ThatIsNot200ShowsItsNumber) {
    // The redirect is not followed: the 302 itself is taken as the end of the transfer and judged.
    server.Answer([](const httplib::Request&, httplib::Response& res) { res.set_redirect("https://elsewhere.example/"); });
    w.web->Send(Envelope(), "x.php", Receiver(), false);
    ASSERT_TRUE(w.RunUntil([&] { return w.popup.shown; }));
    EXPECT_EQ(w.popup.texts.back(), "Request failed (status:302).");
    EXPECT_TRUE(received.empty());
}

TEST_F(WebSend, AHungServerEndsInTheResendPopupAfterTheTimeOut) {
    WebSettings settings = w.web->settings();
    // The handler below holds its answer for up to 100 sleeps of 10 ms, about a second, so the
    // limit of 200 ms ends the transfer first.
    settings.totalTimeout = std::chrono::milliseconds(200);
    w.web->SetSettings(settings);
    std::atomic<bool> release{false};
    server.Answer([&](const httplib::Request&, httplib::Response& res) {
        for (int i = 0; i < 100 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        res.set_content("", "application/json");
    });
    w.web->Send(Envelope(), "x.php", Receiver(), true);
    ASSERT_TRUE(w.RunUntil([&] { return w.popup.shown; }, std::chrono::milliseconds(3000)));
    release = true;
    // This test sets no text for the key, and the popup shows the key itself.
    EXPECT_EQ(w.popup.texts.back(), "timed out");
    EXPECT_FALSE(w.web->IsWaitingPopup());
    EXPECT_TRUE(received.empty());
}

TEST_F(WebSend, NoServerAtTheAddressShowsAFixedText) {
    tables.db().mStringTable.Set("connection failed", "The server could not be reached.");
    WebSettings settings = w.web->settings();
    // Nothing is expected to listen on port 1, so the connection is refused at once instead of
    // running into the time limit.
    settings.gameServerUrl = "http://127.0.0.1:1/";
    w.web->SetSettings(settings);
    w.web->Send(Envelope(), "x.php", Receiver(), true);
    ASSERT_TRUE(w.RunUntil([&] { return w.popup.shown; }));
    EXPECT_EQ(w.popup.texts.back(), "The server could not be reached.");
    EXPECT_TRUE(w.popup.HasAction());
}

TEST_F(WebSend, AClientHandedInCarriesTheRequestsAndItsOwnerSteppingIt) {
    engine::HttpSettings own;
    // The client goes by its own settings, not by those given to the manager in SetUp, so plain
    // HTTP to loopback has to be allowed again here.
    own.allowLoopbackHttp = true;
    engine::HttpClient client(own);
    w.web->SetHttpClient(&client, false);
    server.AnswerWith(200, Data::WriteRecvPacket({Data::PROTOCOLDATA::PLAYER_SONG_LIST, "{}"}));
    w.web->Send(Envelope(), "x.php", Receiver(), true);
    EXPECT_EQ(client.active(), 1u);
    // The manager leaves the stepping to the owner.
    EXPECT_FALSE(w.RunUntil([&] { return !received.empty(); }, std::chrono::milliseconds(300)));
    // The condition steps the client itself on each round, which is what finally moves the
    // transfer on.
    ASSERT_TRUE(w.RunUntil([&] {
        client.Step();
        return !received.empty();
    }));
    EXPECT_EQ(&w.web->client(), &client);
}

TEST_F(WebSend, NewSettingsDuringARequestLetItFinishOnTheOldClient) {
    server.Answer([](const httplib::Request&, httplib::Response& res) {
        // The delay keeps the request in flight while the settings are replaced below.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        res.set_content(Data::WriteRecvPacket({Data::PROTOCOLDATA::PLAYER_SONG_LIST, "{}"}), "application/json");
    });
    w.web->Send(Envelope(), "x.php", Receiver(), true);
    const engine::HttpClient* first = &w.web->client();
    w.web->SetSettings(w.web->settings());
    // A different address shows that a new client was made although the settings are equal. The
    // empty popup list at the end shows that the swap did not fail the running request.
    EXPECT_NE(&w.web->client(), first);
    ASSERT_TRUE(w.RunUntil([&] { return !received.empty(); }));
    EXPECT_TRUE(w.popup.texts.empty());
}

}  // namespace
}  // namespace online::test
