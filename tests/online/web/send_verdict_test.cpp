// How a finished request is judged, and the error keys a failed transfer is shown with.
#include <gtest/gtest.h>

#include <set>

#include "online/protocol/envelope.h"
#include "online/web/send_verdict.h"

namespace online {
namespace {

using O = engine::HttpOutcome;
using V = SendVerdict::Kind;

// Puts finished transfers through JudgeTransfer one by one and compares the verdict's kind and
// message with those of the row. A small set of keys plays the string table: lookUp wraps a key it
// holds in angle brackets and hands back other keys unchanged, so an expected message shows
// whether it came from a looked-up text. The parsed packet is compared just for rows that deliver.
TEST(SendVerdictTest, EveryEndOfATransfer) {
    // "status 418" and "address refused" are not in the set. An error status without a key of its
    // own must fall back to "<server error>", as 418 does, while a refused address comes out as
    // its bare key. The 204 and 302 rows expect a message with the number in it, without brackets.
    const std::set<std::string> table{"status 404", "cancelled", "server error", "connection failed", "timed out"};
    const auto lookUp = [&](const std::string& key) { return table.count(key) ? "<" + key + ">" : key; };
    const auto hasKey = [&](const std::string& key) { return table.count(key) != 0; };
    const std::string answer = Data::WriteRecvPacket({Data::PROTOCOLDATA::CHECKVERSION, "{}"});
    const struct {
        O outcome;
        long status;
        const char* errorText;
        std::string body;
        bool receiver;
        V kind;
        std::string message;
    } cases[] = {
        {O::Ok, 200, "", answer, true, V::Deliver, ""},
        {O::Ok, 0, "", answer, true, V::Deliver, ""},           // no status is a success
        {O::Ok, 200, "", "", true, V::Resend, "<server error>"},      // empty answer while a receiver waits
        {O::Ok, 200, "", "", false, V::Drop, ""},                     // nobody waits: nothing
        {O::Ok, 200, "", answer, false, V::Drop, ""},                 // no receiver: dropped
        {O::Ok, 200, "", "[1,2]", true, V::Resend, "<server error>"},  // not a JSON object
        {O::Ok, 200, "", "<html>", true, V::Resend, "<server error>"},
        {O::Ok, 200, "", "<html>", false, V::Drop, ""},
        {O::Ok, 204, "", "", true, V::Resend, "Request failed (status:204)."},
        {O::HttpError, 302, "status 302", "", false, V::Resend, "Request failed (status:302)."},
        {O::HttpError, 404, "status 404", "", false, V::Resend, "<status 404>"},
        {O::HttpError, 418, "status 418", "", true, V::Resend, "<server error>"},  // no text of its own
        {O::TransportError, 0, "Failed to connect to 127.0.0.1 port 9: Connection refused", "", true, V::Resend,
         "<connection failed>"},
        {O::TimedOut, 0, "Operation timed out after 60001 milliseconds", "", true, V::Resend, "<timed out>"},
        {O::Cancelled, 0, "cancelled", "", true, V::Resend, "<cancelled>"},
        {O::Refused, 0, "http:// is allowed to loopback only", "", true, V::Resend, "address refused"},
    };
    for (const auto& c : cases) {
        const SendVerdict v = JudgeTransfer(c.outcome, c.status, c.errorText, c.body, c.receiver, lookUp, hasKey);
        // Names the row in a failure report. The trace lasts until this pass of the loop ends, so
        // it covers the checks below it.
        SCOPED_TRACE(testing::Message() << engine::ToString(c.outcome) << " " << c.status << " body \"" << c.body << "\"");
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_EQ(v.message, c.message);
        if (v.kind == V::Deliver) {
            EXPECT_EQ(v.packet.eDType, Data::PROTOCOLDATA::CHECKVERSION);
        }
    }
}

}  // namespace
}  // namespace online
