// Push registration is a real HTTPS form POST to the push server, here a loopback test server.
#include "engine/services/push_registration.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/engine/net/https_test_server.h"
#include "tests/engine/net/test_certificate.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Sends a real registration to an HTTPS server on the loopback address, once to a route that
// exists and once to one that doesn't. Start begins the request, the client moves it along when
// stepped, and Poll hands over the result. The server echoes the form fields, so the reply shows
// what arrived.
TEST(PushRegistration, PostsTheFormToRegisterAndReportsTheAnswerOrTheFailure) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("push_test_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const auto cert = test::TestCertificate::Make(folder, "push", "IP:127.0.0.1");
    test::HttpsTestServer server(cert.certFile.string(), cert.keyFile.string());
    server.routes().Post("/push/register", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content("registered " + req.get_param_value("uid") + " " + req.get_param_value("provider") + " " +
                            req.get_param_value("id"),
                        "text/plain");
    });
    server.Start();

    engine::HttpSettings settings;
    // Makes the client accept the certificate just generated for this server.
    settings.caFile = cert.certFile.string();
    engine::HttpClient client(settings);
    auto poll = [&](engine::PushRegistration& registration) {
        std::optional<engine::PushRegistrationResult> result;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Polls before looking at the clock, so a finished result is not lost at the deadline.
        // After ten seconds the empty result fails the test instead of hanging it.
        while (!(result = registration.Poll()) && std::chrono::steady_clock::now() < deadline) {
            client.Step();
            client.Wait(10ms);
        }
        return result;
    };

    engine::PushRegistration registration(client, server.Url("/push/"));
    EXPECT_FALSE(registration.Poll());
    // The space and the ampersand have to be escaped in a form body; a bare "&" would cut the id
    // off at "tok".
    registration.Start("user 1", "local", "tok&en");
    auto result = poll(registration);
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->success);
    EXPECT_EQ(result->text, "registered user 1 local tok&en");
    EXPECT_FALSE(registration.Poll());  // reported once

    engine::PushRegistration wrong(client, server.Url("/elsewhere"));
    wrong.Start("u", "local", "t");
    auto failed = poll(wrong);
    ASSERT_TRUE(failed);
    EXPECT_FALSE(failed->success);
    EXPECT_NE(failed->text.find("HTTP error"), std::string::npos);
    fs::remove_all(folder);
}

}  // namespace
