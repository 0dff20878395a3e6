// The game endpoints' transport rules: any bad request still gets HTTP 200 with an ERROR envelope
// whose record is text inside strJson; paths are exact.
#include <gtest/gtest.h>

#include "online/protocol/endpoints.h"
#include "test_server.h"

namespace {

using Data::ERRORCODE;
using Data::PROTOCOLDATA;
using test::GameClient;

// Reply::code() gives None when an answer carries no error record, so a request that was wrongly
// accepted fails the second check even though its status is 200 too.
TEST(Transport, OversizedMalformedAndMismatchedRequestsGetErrorSix) {
    test::TestServer server;
    GameClient game(server);
    // The padding alone is 16384 bytes and the envelope before it 25, so the first case sends
    // 16409. Spaces after the object are still valid JSON, which leaves the size as the ground for
    // refusal.
    const std::string padding(16 * 1024, ' ');
    const struct {
        const char* name;
        const char* endpoint;
        std::string body;
    } cases[] = {
        {"body over 16 KiB", "version_check.php", R"({"eDType":5,"strJson":""})" + padding},
        {"not JSON", "sign_up_guest.php", "{\"eDType\":1,"},
        {"JSON but not an object", "sign_up_guest.php", "[1,2,3]"},
        {"kind of another endpoint", "sign_up_guest.php", Data::MakePacket(PROTOCOLDATA::LOGIN, {}, std::string("{}"))},
        {"body record not JSON", "sign_up_guest.php", Data::MakePacket(PROTOCOLDATA::SIGNUP, {}, std::string("nonsense"))},
        {"body nested as an object, not text", "sign_up_guest.php", R"({"eDType":1,"strJson":{"nCountry":1}})"},
        {"country out of range", "sign_up_guest.php", Data::MakePacket(PROTOCOLDATA::SIGNUP, {}, Data::SignUpData{"", "", 9, "d", ""})},
    };
    for (const auto& c : cases) {
        const auto reply = game.PostText(c.endpoint, c.body);
        EXPECT_EQ(reply.status, 200) << c.name;
        EXPECT_EQ(reply.code(), ERRORCODE::Unauthorized) << c.name;
    }
    // The same body within the limit is served: the limit is the size, not the whitespace.
    const std::string indented = R"({"eDType":5,"strJson":""})" + std::string(1000, '\n');
    // 25 bytes of envelope and 1000 newlines make 1025, well under the limit.
    EXPECT_EQ(game.PostText("version_check.php", indented).packet.eDType, PROTOCOLDATA::CHECKVERSION);
}

TEST(Transport, PathsAreExactAndOnlyPostIsServed) {
    test::TestServer server;
    auto http = server.Client();
    const std::string envelope = Data::MakePacket(PROTOCOLDATA::CHECKING_INFO, {}, std::string());
    EXPECT_EQ(http->Post("/CheckingInfo.php", envelope, "application/json")->status, 200);
    // Near misses of the served path and one unknown name: other letter case, a dot that would
    // match any character if the path were read as a regular expression, and a trailing slash.
    for (const char* path : {"/checkinginfo.php", "/CheckingInfoXphp", "/CheckingInfo.php/", "/nothing.php"})
        EXPECT_EQ(http->Post(path, envelope, "application/json")->status, 404) << path;
    // Just the absence of success is checked, so the exact status given to a GET is left open.
    EXPECT_NE(http->Get("/CheckingInfo.php")->status, 200);
}

TEST(Transport, ErrorRecordIsTextInsideTheEnvelopeAndDatesParse) {
    test::TestServer server;
    GameClient game(server);
    auto http = server.Client();
    // Posted through the plain client, since GameClient hands back a parsed packet in which the
    // raw form of strJson can't be seen.
    const auto raw = http->Post("/check_nickname.php", Data::MakePacket(PROTOCOLDATA::CHECK_NICKNAME, {}, std::string("{}")),
                                "application/json");
    ASSERT_TRUE(raw);
    const auto json = engine::Json::parse(raw->body);
    EXPECT_EQ(json["eDType"], -1);
    ASSERT_TRUE(json["strJson"].is_string());
    EXPECT_TRUE(raw->has_header("Content-Length"));

    const auto login = test::SignUpGuest(game);
    // Zeroed first because strptime need not set fields its format doesn't name. timegm reads the
    // parts as UTC, and the fixed clock allows an exact comparison.
    std::tm parts{};
    ASSERT_NE(strptime(login.ServerTime.c_str(), "%Y-%m-%d %H:%M:%S", &parts), nullptr) << login.ServerTime;
    EXPECT_EQ(static_cast<long long>(timegm(&parts)), server.clock().Now());
}

}  // namespace

namespace {

TEST(Transport, EveryEndpointIsCheckedThenServed) {
    test::TestServer server;
    GameClient game(server);
    const Data::GameIDNumberRequest body{0};
    EXPECT_EQ(game.Send("get_player_songlist.php", PROTOCOLDATA::PLAYER_SONG_LIST, body).code(), ERRORCODE::Unauthorized)
        << "no session";
    // From here on the envelopes carry a session, so the next refusal comes from the wrong kind.
    test::SignUpGuest(game);
    EXPECT_EQ(game.Send("get_player_songlist.php", PROTOCOLDATA::PLAY_END, body).code(), ERRORCODE::Unauthorized)
        << "kind of another endpoint";
    // An empty record reaches every endpoint's own rules: none of them is left to the frame's refusal
    // (DB_UPDATEFail), and each answers with its own kind or a refusal of its own.
    for (const auto& endpoint : Data::kEndpoints) {
        if (!endpoint.needsSession) continue;
        // The std::string picks the overload that sends the text unchanged, so the record arrives
        // without fields.
        const auto reply = game.Send(std::string(endpoint.name), endpoint.kind, std::string("{}"));
        EXPECT_EQ(reply.status, 200) << endpoint.name;
        EXPECT_NE(reply.code(), ERRORCODE::DB_UPDATEFail) << endpoint.name;
    }
}

}  // namespace
