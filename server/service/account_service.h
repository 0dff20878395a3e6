// The account service: e-mail accounts with Argon2id password hashes. A sign-in answers one status
// for an unknown e-mail, a wrong password and a disabled account, and on success a signed proof in
// sub_data. The e-mail check answers only whether the e-mail has an account (no member number, no
// country: the game server fetches those itself). Failures are counted per e-mail and per IP.
#pragma once

#include <string>

#include "online/protocol/account_records.h"
#include "server/service/outcome.h"
#include "server/service/server_context.h"

namespace server {

Data::PacketHttps AccountSignIn(ServerContext& ctx, const std::string& email, const std::string& password,
                                const std::string& ip);
Data::PacketCheckEmail AccountEmailCheck(ServerContext& ctx, const std::string& email, const std::string& ip);

enum class AccountCreation { Created, Exists, Invalid, Failed };
// Passwords of 8 to 128 bytes; the country is the account service's own number.
AccountCreation CreateAccount(ServerContext& ctx, const std::string& email, const std::string& password, int country);
// The same from the network: each attempt counts against the IP, so accounts cannot be made in bulk.
AccountCreation AccountSignUp(ServerContext& ctx, const std::string& email, const std::string& password, int country,
                              const std::string& ip);

}  // namespace server
