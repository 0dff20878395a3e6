// A stored id that is not 32 hex digits (an older or damaged store) is replaced, not used.
#include "online/notify/push_user_id.h"

#include <random>

#include "engine/codec/md5.h"
#include "engine/core/log.h"

namespace online {
namespace {

// Accepts exactly 32 characters from 0-9 and a-f. Upper-case digits fail too, so a stored id in
// capitals counts as damaged and gets replaced.
bool IsDeviceId(const std::string& text) {
    if (text.size() != 32) return false;
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

}  // namespace

std::string PushUserId::RandomDeviceId() {
    std::random_device random;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    // The mask keeps the low four bits, an index of 0 to 15: a draw of 0x2B picks entry 11, 'b'.
    for (int i = 0; i < 32; ++i) id += kDigits[random() & 0xF];
    return id;
}

std::string PushUserId::DeviceId(const std::string& serviceDeviceId, base::PreferenceStore& store,
                                 const std::function<std::string()>& makeId) {
    if (!serviceDeviceId.empty()) return serviceDeviceId;
    engine::LogWarning("Failed to get a device id. Using a default id instead.");
    // With nothing stored this reads "", which fails the length check and leads to a new id.
    const std::string kept = store.GetString(kStoreKey, "");
    if (IsDeviceId(kept)) return kept;
    const std::string made = makeId();
    // Stored before it is returned, so the next call finds the same id and the derived user id
    // stays stable.
    store.SetString(kStoreKey, made);
    return made;
}

std::string PushUserId::FromDeviceId(const std::string& deviceId) { return engine::Md5Hex(deviceId); }

}  // namespace online
