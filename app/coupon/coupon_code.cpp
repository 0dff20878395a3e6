/*
 * Moves focus between coupon boxes and normalises the typed code, keeping no state.
 */
#include "app/coupon/coupon_code.h"

namespace app {

// Four characters in box 1 give Next, in box 3 Release; three characters give Stay.
CouponCode::Focus CouponCode::AfterChange(int index, std::size_t length) {
    if (index < 0 || index >= kBoxes || length < kBoxLength) return Focus::Stay;
    return index == kBoxes - 1 ? Focus::Release : Focus::Next;
}

std::string CouponCode::Join(const std::array<std::string, kBoxes>& boxes) {
    std::string joined;
    for (const std::string& box : boxes) joined += box;
    return joined;
}

// Changes only a to z: "ab1Z" becomes "AB1Z".
std::string CouponCode::Key(std::string_view joined) {
    std::string key(joined);
    for (char& c : key)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return key;
}

bool CouponCode::Accepts(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

}  // namespace app
