/*
 * Checks how a device gets the id behind its push user id. DeviceId prefers the id the service
 * gives; without one it logs a warning and takes the id kept in the store, or makes one and stores
 * it. FromDeviceId then turns the result into the user id with MD5. The stores live in memory and
 * the log is captured, so what was returned, logged and kept can be compared.
 */
#include "online/notify/push_user_id.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/codec/md5.h"
#include "tests/engine/io/log_capture.h"
#include "tests/support/memory_preferences.h"

namespace {

using online::PushUserId;

TEST(PushUserId, TheServiceIdWinsElseOneRandomIdIsMadeOnceAndKept) {
    struct Case {
        const char* what;
        std::string serviceId, stored, expected;
        bool warned, made;
    };
    // Both have the accepted form, 32 lower-case hex digits; the same length in capitals is turned
    // down and replaced.
    const std::string kept(32, 'a'), fresh = "0123456789abcdef0123456789abcdef";
    const Case cases[] = {
        {"the service's id", "svc-id", kept, "svc-id", false, false},
        {"no service id, nothing kept", "", "", fresh, true, true},
        {"no service id, one kept", "", kept, kept, true, false},
        {"a kept id that is no id", "", "not an id", fresh, true, true},
        {"a kept id in capitals", "", std::string(32, 'A'), fresh, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::MemoryPreferences store;
        if (!c.stored.empty()) store.SetString(PushUserId::kStoreKey, c.stored);
        int makes = 0;
        test::LogCapture log;
        EXPECT_EQ(PushUserId::DeviceId(c.serviceId, store, [&] { ++makes; return fresh; }), c.expected);
        EXPECT_EQ(makes, c.made ? 1 : 0);
        EXPECT_EQ(log.lines.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_NE(log.lines[0].find("Failed to get a device id."), std::string::npos);
        }
        // With a service id the store keeps what it held; without one, the id returned must also
        // be the one stored.
        EXPECT_EQ(store.GetString(PushUserId::kStoreKey, ""), c.serviceId.empty() ? c.expected : c.stored);
    }
}

TEST(PushUserId, DevicesWithoutAnIdNeverShareTheAllZeroUserId) {
    test::LogCapture quiet;
    test::MemoryPreferences first, second;
    const std::string a = PushUserId::FromDeviceId(PushUserId::DeviceId("", first));
    const std::string b = PushUserId::FromDeviceId(PushUserId::DeviceId("", second));
    EXPECT_NE(a, b);
    EXPECT_NE(a, engine::Md5Hex(std::string(32, '0')));
    // The same device keeps its user id from run to run.
    EXPECT_EQ(PushUserId::FromDeviceId(PushUserId::DeviceId("", first)), a);
    // The standard MD5 of abc shows that the device id is hashed as it stands, with nothing added.
    EXPECT_EQ(PushUserId::FromDeviceId("abc"), "900150983cd24fb0d6963f7d28e17f72");
    const std::string made = PushUserId::RandomDeviceId();
    EXPECT_EQ(made.size(), 32u);
    EXPECT_EQ(made.find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
