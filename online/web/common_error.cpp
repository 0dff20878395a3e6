// The common error display and the names of the server's error codes.
#include "online/web/common_error.h"

#include <array>

#include "engine/core/log.h"
#include "online/game/game_mgr.h"
#include "online/protocol/envelope.h"

namespace online {

std::optional<std::string_view> ErrorCodeName(Data::ERRORCODE code) {
    // The position in the list is the numeric code, so the order must follow the enum: 16 gives
    // "LackOfGoods", 34 gives "CHECK_MAINTENANCE". The spellings become part of the string-table
    // keys, so changing one here changes the key that is looked up.
    static constexpr std::array<std::string_view, 40> names{
        "None", "DB_UPDATEFail", "DB_INSERTFail", "NICKNAME_DUPLICATION", "NICKNAME_SLANG", "DIFFERENT_VERSION",
        "Unauthorized", "HaveNotID", "LOGINFAIL", "LOGINFAIL_GOOGLE", "AlreadyID", "AlreadyGameID",
        "Different_SKey", "DoubleAccount", "UNLOCKSONG_DUPLICATION", "IsDropMusic", "LackOfGoods",
        "NotFoundPlayerSetting", "DifferentSongIndex", "NotRegisteredCoupon", "AlreadyUsedCoupon",
        "UnlockSongLackOfGoods", "DifferentQuestInfo", "ResetTimeDaily", "ResetTimeWeekly", "NotFoundQuestInfo",
        "LackQuestAmount", "BuyShopLackOfGoods", "BuyShopDBUpdateFail", "BuyShopLimitOver", "LimitFreeAdsDate1",
        "LimitFreeAdsDate2", "NotFoundShopInfo", "NICKNAME_Count", "CHECK_MAINTENANCE", "LOGINFAIL_IOS",
        "LOGINFAIL_Guest", "AlreadyID_Guset", "LinkAccount_iOS", "NotFoundGuestAccount"};
    const int value = static_cast<int>(code);
    // The enum can hold a number outside the table, so both ends are checked before the value is
    // used as an index; 40 is the first one past the end.
    if (value < 0 || value >= static_cast<int>(names.size())) return std::nullopt;
    return names[static_cast<std::size_t>(value)];
}

// Code 16 gives "Error.LackOfGoods"; a code past the table, such as 57, gives "Error.57", so the
// number stays visible.
std::string ErrorKey(Data::ERRORCODE code) {
    if (const auto name = ErrorCodeName(code)) return "Error." + std::string(*name);
    return "Error." + std::to_string(static_cast<int>(code));
}

bool ShowCommonError(const Data::RecvPacket& packet) {
    if (packet.eDType != Data::PROTOCOLDATA::ERROR) return false;
    // An unreadable record falls back to the default Error, whose key is "Error.None".
    const Data::Error error = Data::ReadError(packet).value_or(Data::Error{});
    GameMgr* game = GameMgr::Ins();
    if (!game) {
        engine::LogError("server error " + ErrorKey(error.eErrorCode) + " with no game state to show it");
        // Still true without a game state: the result says that the packet was an error, not that
        // a popup appeared, so a caller does not go on to read it as an answer.
        return true;
    }
    // Maintenance quits the game when dismissed, and goes before whatever else waits to be shown.
    if (error.eErrorCode == Data::ERRORCODE::CHECK_MAINTENANCE) game->OpenQuitErrorPopup(ErrorKey(error.eErrorCode));
    else game->OpenErrorPopup(ErrorKey(error.eErrorCode), nullptr);
    return true;
}

}  // namespace online
