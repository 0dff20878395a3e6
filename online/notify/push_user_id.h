// The user id the push server knows this device by: the MD5 (32 lower-case hex digits) of a device id.
// The notification service's own id when it has one; otherwise a random id made on the first run and
// kept in the preference store, so that devices without a readable id never share one user id.
#pragma once

#include <functional>
#include <string>

#include "base/preference_store.h"

namespace online {

class PushUserId {
public:
    static constexpr const char* kStoreKey = "PushDeviceId";

    // 32 random lower-case hex digits.
    static std::string RandomDeviceId();
    // The device id: the service's, else the stored one, else a new one (`makeId`) which is stored.
    static std::string DeviceId(const std::string& serviceDeviceId, base::PreferenceStore& store,
                                const std::function<std::string()>& makeId = RandomDeviceId);
    static std::string FromDeviceId(const std::string& deviceId);
};

}  // namespace online
