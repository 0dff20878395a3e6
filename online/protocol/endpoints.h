// The game server's endpoints: file name, request kind and, for the event files, the event type. The
// game posts to base URL + name; the server routes by the same table.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "online/protocol/protocol_data.h"

namespace Data {

struct Endpoint {
    std::string_view name;
    PROTOCOLDATA kind;
    bool needsSession;
    int eventType;  // -1 for every file but the three event files
};

inline constexpr std::array<Endpoint, 28> kEndpoints{{
    {"version_check.php", PROTOCOLDATA::CHECKVERSION, false, -1},
    {"CheckingInfo.php", PROTOCOLDATA::CHECKING_INFO, false, -1},
    {"login.php", PROTOCOLDATA::LOGIN, false, -1},
    {"login_google.php", PROTOCOLDATA::LOGIN, false, -1},
    {"login_guest.php", PROTOCOLDATA::LOGIN, false, -1},
    {"sign_up.php", PROTOCOLDATA::SIGNUP, false, -1},
    {"sign_up_google.php", PROTOCOLDATA::SIGNUP, false, -1},
    {"sign_up_guest.php", PROTOCOLDATA::SIGNUP, false, -1},
    {"check_nickname.php", PROTOCOLDATA::CHECK_NICKNAME, true, -1},
    {"sign_up_nickname.php", PROTOCOLDATA::SET_NICKNAME, true, -1},
    {"event_tool_reward_login.php", PROTOCOLDATA::EVENT, true, 0},
    {"event_tool_reward_levelup.php", PROTOCOLDATA::EVENT, true, 2},
    {"event_tool_reward_return.php", PROTOCOLDATA::EVENT, true, 3},
    {"check_free_ads.php", PROTOCOLDATA::CHECK_ADS, true, -1},
    {"ads_dia.php", PROTOCOLDATA::GET_ADS_1, true, -1},
    {"ads_pp.php", PROTOCOLDATA::GET_ADS_2, true, -1},
    {"get_player_songlist.php", PROTOCOLDATA::PLAYER_SONG_LIST, true, -1},
    {"get_attendance_check.php", PROTOCOLDATA::PLAYER_DAILY_CHECK, true, -1},
    {"player_quest_info.php", PROTOCOLDATA::PLAYER_QUEST_INFO, true, -1},
    {"get_player_sss_reward_list.php", PROTOCOLDATA::GET_MY_SSS_REWARD_LIST, true, -1},
    {"get_best_score.php", PROTOCOLDATA::MY_BEST_SCORE, true, -1},
    {"set_player_songlist.php", PROTOCOLDATA::SET_PLAYER_SONGLIST, true, -1},
    {"play_start.php", PROTOCOLDATA::PLAY_START, true, -1},
    {"save_game_result.php", PROTOCOLDATA::PLAY_END, true, -1},
    {"complete_quest.php", PROTOCOLDATA::COMPLETE_QUEST, true, -1},
    {"get_limit_buy_shop.php", PROTOCOLDATA::GET_MY_LIMIT_BUY_SHOP, true, -1},
    {"buy_shop.php", PROTOCOLDATA::BUY_SHOP, true, -1},
    {"check_coupon.php", PROTOCOLDATA::CHECK_COUPON, true, -1},
}};

// Case-sensitive, as the server's paths are.
constexpr std::optional<Endpoint> FindEndpoint(std::string_view name) {
    for (const auto& e : kEndpoints)
        if (e.name == name) return e;
    return std::nullopt;
}

}  // namespace Data
