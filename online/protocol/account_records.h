// Answers of the account service (e-mail sign-in and e-mail check). main_data is a nested object, not
// a string. sub_data of a successful sign-in carries the signed proof of identity for login.php.
#pragma once

#include <string>

#include "engine/codec/json_record.h"

namespace Data {

struct HttpsLoginResult {
    int result_status = 0;
};
RECORD_FIELDS(HttpsLoginResult, result_status)

struct PacketHttps {
    HttpsLoginResult main_data;
    std::string sub_data;
};
RECORD_FIELDS(PacketHttps, main_data, sub_data)

struct PacketCheckEmailResult {
    int result_status = 0;
    int no = 0;
    int country = 0;
};
RECORD_FIELDS(PacketCheckEmailResult, result_status, no, country)

struct PacketCheckEmail {
    PacketCheckEmailResult main_data;
    std::string sub_data;
};
RECORD_FIELDS(PacketCheckEmail, main_data, sub_data)

}  // namespace Data
