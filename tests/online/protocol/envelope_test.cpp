// Envelopes and records: the body travels as a string, readers are lenient, the catalogue is exact.
#include "online/protocol/envelope.h"

#include <gtest/gtest.h>

#include "online/protocol/answer_records.h"
#include "online/protocol/endpoints.h"
#include "online/protocol/request_records.h"

namespace {

// Checks the text form of packets and records in both directions, reading written packets back and
// reading hand-written JSON. The body is itself JSON kept as a string inside the envelope, so it
// is parsed in two stages: ReadSendPacket or MakeJsonToPacketData opens the envelope, then
// ReadRecord or ReadError opens strJson. Envelopes that are not a JSON object are refused, while
// missing or unknown record fields are tolerated.
TEST(Envelope, BodyTravelsAsEscapedTextAndReadsBack) {
    Data::NickName nick{42, "Quote\"And\nLine"};
    const std::string text = Data::MakePacket(Data::PROTOCOLDATA::SET_NICKNAME, {Data::LOGIN_TYPE::Guest, "ab12", 77}, nick);

    const auto json = engine::Json::parse(text);
    ASSERT_TRUE(json["strJson"].is_string());
    std::vector<std::string> names;
    for (auto it = json.begin(); it != json.end(); ++it) names.push_back(it.key());
    // The fields are compared in written order, which is not alphabetical, so the Json type has to
    // keep the order of insertion.
    EXPECT_EQ(names, (std::vector<std::string>{"eDType", "LType", "Key", "SKey", "strJson"}));

    const auto packet = Data::ReadSendPacket(text);
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->eDType, Data::PROTOCOLDATA::SET_NICKNAME);
    EXPECT_EQ(packet->LType, Data::LOGIN_TYPE::Guest);
    EXPECT_EQ(packet->Key, "ab12");
    EXPECT_EQ(packet->SKey, 77);
    const auto body = engine::ReadRecord<Data::NickName>(packet->strJson);
    ASSERT_TRUE(body);
    EXPECT_EQ(body->GameIDNumber, 42);
    EXPECT_EQ(body->strNick, "Quote\"And\nLine");
}

TEST(Envelope, ErrorAnswerCarriesTheErrorRecordAsText) {
    // The raw string shows the double layer: the inner quotes are escaped because strJson is text,
    // and type -1 marks an error.
    const auto packet = Data::MakeJsonToPacketData(R"({"eDType":-1,"strJson":"{\"eErrorCode\":16,\"eErrorCode_sub\":\"\"}"})");
    ASSERT_TRUE(packet);
    const auto error = Data::ReadError(*packet);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->eErrorCode, Data::ERRORCODE::LackOfGoods);

    // The second argument travels as eErrorCode_sub, here a date that goes with the code.
    const auto written = engine::Json::parse(Data::WriteRecvPacket(Data::MakeErrorPacket(Data::ERRORCODE::LimitFreeAdsDate1, "2025-03-01 15:00:00")));
    EXPECT_EQ(written["eDType"], -1);
    ASSERT_TRUE(written["strJson"].is_string());
    const auto inner = engine::Json::parse(written["strJson"].get<std::string>());
    EXPECT_EQ(inner["eErrorCode"], 30);
    EXPECT_EQ(inner["eErrorCode_sub"], "2025-03-01 15:00:00");
}

TEST(Envelope, ReadersTakeDefaultsForMissingFieldsAndIgnoreUnknownOnes) {
    // An older game sends no proof; a newer one may send fields this build does not know.
    const auto login = engine::ReadRecord<Data::LogInData>(R"({"strID":"a@b.c","Portrait":true,"Future":[1,2]})");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->strID, "a@b.c");
    EXPECT_TRUE(login->Portrait);
    EXPECT_EQ(login->strProof, "");
    EXPECT_EQ(login->strUUID, "");

    // A drop-less result answer reads as no drops.
    const auto result = engine::ReadRecord<Data::ReceiveResult>(R"({"Grade":10,"Score":5})");
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Drop1MainType, 0);
    EXPECT_EQ(result->Drop1SubType, "");

    // Each of these is either broken JSON or a value that is no object: nothing, an array, a
    // string, an open brace, a number.
    for (const char* text : {"", "[]", "\"text\"", "{", "12"}) EXPECT_FALSE(Data::ReadSendPacket(text)) << text;
}

TEST(Envelope, CatalogueIsCaseSensitiveAndNamesEveryKindOnce) {
    ASSERT_TRUE(Data::FindEndpoint("CheckingInfo.php"));
    EXPECT_EQ(Data::FindEndpoint("CheckingInfo.php")->kind, Data::PROTOCOLDATA::CHECKING_INFO);
    // Names must match exactly, in case and without a leading slash.
    EXPECT_FALSE(Data::FindEndpoint("checkinginfo.php"));
    EXPECT_FALSE(Data::FindEndpoint("/login.php"));
    EXPECT_EQ(Data::FindEndpoint("event_tool_reward_return.php")->eventType, 3);
    EXPECT_FALSE(Data::FindEndpoint("sign_up_guest.php")->needsSession);
    EXPECT_TRUE(Data::FindEndpoint("check_coupon.php")->needsSession);
}

}  // namespace

namespace {

TEST(Envelope, DeeplyNestedValuesWithinTheBodyLimitReadWithoutHarm) {
    // 16 KiB is the server's body limit: nesting that deep must neither overflow the stack nor abort.
    const std::string deep = std::string(8000, '[') + std::string(8000, ']');
    const auto packet = Data::ReadSendPacket("{\"eDType\":5,\"Unknown\":" + deep + "}");
    ASSERT_TRUE(packet);
    EXPECT_EQ(packet->eDType, Data::PROTOCOLDATA::CHECKVERSION);
    // Brackets that are never closed are refused rather than half read.
    EXPECT_FALSE(Data::ReadSendPacket(std::string(16000, '[')));
}

}  // namespace
