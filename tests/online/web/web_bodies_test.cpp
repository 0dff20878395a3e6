// Envelopes, request bodies and the common error display.
#include <gtest/gtest.h>

#include "engine/codec/json_record.h"
#include "online/web/common_error.h"
#include "tests/online/online_fixture.h"

namespace online::test {
namespace {

// Checks what WebManager puts into envelopes and request bodies, and how a common error reaches
// the player. The Make methods are static and take the identity from SetSessionKey, and the player
// number and play settings from the live game state, at the time of the call; the tests therefore
// change those first and then read the text back. Error packets go through ShowCommonError to the
// game state's popup, and for maintenance the game quits as well.
TEST(Envelope, CarriesTheIdentityOfTheMomentAndTheBodyAsText) {
    OnlineTables tables;
    auto before = Data::ReadSendPacket(WebManager::MakePacket(Data::PROTOCOLDATA::CHECKVERSION, ""));
    ASSERT_TRUE(before);
    EXPECT_EQ(before->eDType, Data::PROTOCOLDATA::CHECKVERSION);
    EXPECT_EQ(before->LType, Data::LOGIN_TYPE::None);
    EXPECT_EQ(before->Key, "");
    EXPECT_EQ(before->SKey, 0);
    EXPECT_EQ(before->strJson, "");

    // An envelope keeps the identity it was made with, so the packet above still holds None while
    // the next one holds this guest.
    WebManager::SetSessionKey(Data::LOGIN_TYPE::Guest, "g-123", 777);
    const std::string body = WebManager::MakeCheckCouponRequestToJson("ABC\"1");
    auto after = Data::ReadSendPacket(WebManager::MakePacket(Data::PROTOCOLDATA::CHECK_COUPON, body));
    ASSERT_TRUE(after);
    EXPECT_EQ(after->LType, Data::LOGIN_TYPE::Guest);
    EXPECT_EQ(after->Key, "g-123");
    EXPECT_EQ(after->SKey, 777);
    // The quote in the coupon is escaped once in the body and again in the envelope, and each
    // reading undoes one layer.
    EXPECT_EQ(after->strJson, body);
    EXPECT_EQ(engine::ReadRecord<Data::CheckCouponRequest>(after->strJson)->Key, "ABC\"1");
}

TEST(Bodies, TakeThePlayerNumberThePlaySettingsAndTheSignInKind) {
    OnlineTables tables;
    // Nobody signed in and no game state: the number is -1.
    EXPECT_EQ(engine::ReadRecord<Data::GameIDNumberRequest>(WebManager::MakeToJson())->GameIDNumber, -1);

    OnlineWorld w;
    w.game->MyInfo.GameID_Number = 31;
    // Each setting gets a value of its own, so a mix-up between the three fields would show below.
    w.game->PlaySettingInfo.set_MissDefence(2);
    w.game->PlaySettingInfo.set_LuckRise(5);
    w.game->PlaySettingInfo.set_SSSReward(1);
    WebManager::SetSessionKey(Data::LOGIN_TYPE::Google, "g", 1);

    EXPECT_EQ(engine::ReadRecord<Data::GameIDNumberRequest>(WebManager::MakeToJson())->GameIDNumber, 31);
    auto best = engine::ReadRecord<Data::SendBestScore>(WebManager::MakeSongIndexToJson("s003"));
    EXPECT_EQ(best->GameIDNumber, 31);
    EXPECT_EQ(best->SongIndex, "s003");
    EXPECT_EQ(engine::ReadRecord<Data::NickName>(WebManager::MakeNickNameDataToJson("Ann"))->GameIDNumber, 31);

    Data::PlaySong song;
    song.Index = "s002";
    song.Type = 1;
    song.Level = 14;
    auto start = engine::ReadRecord<Data::SendPlayStart>(WebManager::MakePlayStartToJson(song));
    EXPECT_EQ(start->strSongIndex, "s002");
    EXPECT_EQ(start->nStepType, 1);
    EXPECT_EQ(start->nStepLevel, 14);
    EXPECT_EQ(start->MissDefence, 2);
    EXPECT_EQ(start->LuckRise, 5);
    EXPECT_EQ(start->SSSReward, 1);

    // Both numbers are 2 for different reasons: the argument gives EventType, and LoginType is the
    // Google sign-in set above.
    auto event = engine::ReadRecord<Data::ReceiveEventData>(WebManager::MakeEventDataToJson(2));
    EXPECT_EQ(event->LoginType, 2);
    EXPECT_EQ(event->EventType, 2);

    auto login = engine::ReadRecord<Data::LogInData>(WebManager::MakeLogInDataToJson("a@b.c", "dev", "a@b.c", true));
    EXPECT_EQ(login->strUUID, "dev");
    EXPECT_TRUE(login->Portrait);
    auto signUp = engine::ReadRecord<Data::SignUpData>(WebManager::MakeSignUpDataToJson("a@b.c", "77", 3, "dev"));
    EXPECT_EQ(signUp->strGameID, "77");
    EXPECT_EQ(signUp->nCountry, 3);
}

TEST(CommonError, ShowsTheCodesTextAndQuitsOnlyForMaintenance) {
    OnlineTables tables;
    tables.db().mStringTable.Set("Error.LackOfGoods", "Not enough goods.");
    tables.db().mStringTable.Set("Error.40", "Something new went wrong.");
    OnlineWorld w;
    int quits = 0;
    w.game->quitHook = [&] { ++quits; };

    // Code 40 has no name to build a key from, so its number is used, giving Error.40.
    EXPECT_TRUE(ShowCommonError(Data::MakeErrorPacket(static_cast<Data::ERRORCODE>(40))));
    EXPECT_EQ(w.popup.texts.back(), "Something new went wrong.");
    EXPECT_FALSE(w.popup.HasAction());
    EXPECT_TRUE(ShowCommonError(Data::MakeErrorPacket(Data::ERRORCODE::LackOfGoods)));
    EXPECT_EQ(w.popup.texts.back(), "Not enough goods.");
    w.game->CloseErrorPopup();
    EXPECT_EQ(quits, 0);

    EXPECT_TRUE(ShowCommonError(Data::MakeErrorPacket(Data::ERRORCODE::CHECK_MAINTENANCE)));
    EXPECT_EQ(w.popup.texts.back(), "Error.CHECK_MAINTENANCE");  // no text in this table: the key itself
    w.game->CloseErrorPopup();
    // The two errors before this left the count at 0, so the one quit comes from the maintenance
    // code.
    EXPECT_EQ(quits, 1);

    const std::size_t shown = w.popup.texts.size();
    // A packet that is no error returns false and opens nothing, so a caller can go on to read it
    // as an answer.
    EXPECT_FALSE(ShowCommonError(Data::RecvPacket{Data::PROTOCOLDATA::CHECKVERSION, "{}"}));
    EXPECT_EQ(w.popup.texts.size(), shown);
    EXPECT_EQ(ErrorKey(Data::ERRORCODE::AlreadyID_Guset), "Error.AlreadyID_Guset");
    EXPECT_EQ(ErrorKey(static_cast<Data::ERRORCODE>(-5)), "Error.-5");
}

}  // namespace
}  // namespace online::test
