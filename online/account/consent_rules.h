// The terms consent: three marks, of which the first two are required. The marks are kept only when
// the player confirms; ticking a box stores nothing, so leaving the popup half done asks again.
#pragma once

#include <array>
#include <string>

#include "base/preference_store.h"

namespace online {

class ConsentRules {
public:
    static constexpr const char* kKeys[3] = {"Agreement1", "Agreement2", "Agreement3"};

    static bool CanConfirm(const std::array<bool, 3>& marks) { return marks[0] && marks[1]; }
    // Whether the consent was given on this device before (the first required mark is stored).
    static bool Given(const base::PreferenceStore& store) { return store.GetInt(kKeys[0], 0) != 0; }
    // Stores the marks when they may be confirmed; false (and nothing stored) otherwise.
    static bool Confirm(const std::array<bool, 3>& marks, base::PreferenceStore& store) {
        if (!CanConfirm(marks)) return false;
        for (int i = 0; i < 3; ++i) store.SetInt(kKeys[i], marks[static_cast<size_t>(i)] ? 1 : 0);
        return true;
    }
    // The policy page of look button `index` (1..3): the base followed by "policy<n>kr" for Korea and
    // "policy<n>en" elsewhere.
    static std::string PolicyUrl(const std::string& base, int index, bool korea) {
        return base + "policy" + std::to_string(index) + (korea ? "kr" : "en");
    }
};

}  // namespace online
