// Push registration: both form kinds, kept by (provider, id), inputs validated.
#include <gtest/gtest.h>

#include "test_server.h"

namespace {

// Posts forms to a running TestServer and checks the HTTP status as well as the row count in its
// store, so a refused form that still wrote a row would be noticed. The steps build on each other:
// the rows stored first are the baseline the refused forms must leave unchanged.
const std::string kZerosMd5 = "cd9e459ea708a948d5c2f5a6ca8838cf";

TEST(Push, RegistersBothFormKindsKeyedByProviderAndId) {
    test::TestServer server;
    auto http = server.Client();
    auto urlencoded = http->Post("/push/register", httplib::Params{{"uid", kZerosMd5}, {"provider", "fcm"}, {"id", "reg-1"}});
    ASSERT_TRUE(urlencoded);
    EXPECT_EQ(urlencoded->status, 200);
    EXPECT_EQ(urlencoded->body, "OK");
    // The two empty strings are file name and content type, which makes these plain form fields,
    // not uploads.
    const httplib::MultipartFormDataItems multipart = {{"uid", kZerosMd5, "", ""}, {"provider", "fcm", "", ""}, {"id", "reg-2", "", ""}};
    EXPECT_EQ(http->Post("/push/register", multipart)->status, 200);
    // Same provider and id again (another uid): updated, not added. Same uid, other id: added.
    EXPECT_EQ(http->Post("/push/register", httplib::Params{{"uid", std::string(32, 'a')}, {"provider", "fcm"}, {"id", "reg-1"}})->status, 200);
    EXPECT_EQ(server.store().CountPushRegistrations().value(), 2);

    // Each form breaks one thing, so its 400 can be traced to a single field.
    const httplib::Params bad[] = {
        {{"uid", "XYZ"}, {"provider", "fcm"}, {"id", "r"}},
        {{"uid", kZerosMd5}, {"provider", "has space"}, {"id", "r"}},
        {{"uid", kZerosMd5}, {"provider", "fcm"}, {"id", std::string(4097, 'r')}},
        {{"uid", kZerosMd5}, {"provider", "fcm"}},
    };
    for (const auto& params : bad) EXPECT_EQ(http->Post("/push/register", params)->status, 400);
    EXPECT_EQ(server.store().CountPushRegistrations().value(), 2);
}

}  // namespace
