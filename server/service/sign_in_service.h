// Sign-in and sign-up for the three account kinds. E-mail (ZEB) and Google identities come from
// verified proofs when require_identity_proof is on; body ids are then ignored. Guest sign-up always
// creates a new account (a device id is not a secret, so it never hands out an existing one). Every
// success opens a session with a fresh key that replaces the previous one.
#pragma once

#include <string>

#include "online/protocol/answer_records.h"
#include "online/protocol/request_records.h"
#include "server/service/outcome.h"
#include "server/service/server_context.h"

namespace server {

Outcome<Data::LoginDataResult> LoginZeb(ServerContext& ctx, const Data::LogInData& body, const std::string& ip);
Outcome<Data::LoginDataResult> LoginGoogle(ServerContext& ctx, const Data::LogInData& body, const std::string& ip);
Outcome<Data::LoginDataResult> LoginGuest(ServerContext& ctx, const Data::LogInData& body, const std::string& ip);

Outcome<Data::LoginDataResult> SignUpZeb(ServerContext& ctx, const Data::SignUpData& body);
Outcome<Data::LoginDataResult> SignUpGoogle(ServerContext& ctx, const Data::SignUpData& body);
Outcome<Data::LoginDataResult> SignUpGuest(ServerContext& ctx, const Data::SignUpData& body);

// E-mails are compared with every space removed and ASCII letters in lower case.
std::string NormaliseEmail(const std::string& email);
bool PlausibleEmail(const std::string& email);

}  // namespace server
