// Signed identity tokens: accepted only unaltered, with the right key and before expiry.
#include "online/protocol/signed_token.h"

#include <gtest/gtest.h>

namespace {

// Signs one set of claims and shows that verifying gives them back only under the same key and
// before the expiry second. With an expiry of 1000, the time 999 passes and 1000 is already too
// late.
TEST(SignedToken, AcceptsOnlyAnUnalteredUnexpiredTokenUnderItsKey) {
    const Data::IdentityClaims claims{"accounts", "game", "7", "a@b.c", 1000};
    const std::string token = Data::SignIdentityToken(claims, "key-one");

    const auto ok = Data::VerifyIdentityToken(token, "key-one", 999);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->email, "a@b.c");
    EXPECT_EQ(ok->sub, "7");

    EXPECT_FALSE(Data::VerifyIdentityToken(token, "key-one", 1000)) << "expired";
    EXPECT_FALSE(Data::VerifyIdentityToken(token, "key-two", 999)) << "other key";
    EXPECT_FALSE(Data::VerifyIdentityToken(token, "", 999)) << "no key";

    std::string forged = token;
    // The third character is swapped for one sure to differ: an A becomes B, anything else becomes
    // A.
    forged[2] = forged[2] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(Data::VerifyIdentityToken(forged, "key-one", 999)) << "payload changed";
    for (const char* bad : {"", ".", "abc", "abc.", "!!.??"}) EXPECT_FALSE(Data::VerifyIdentityToken(bad, "key-one", 0)) << bad;
}

}  // namespace
