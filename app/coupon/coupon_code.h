// CouponCode: the rules of the coupon form's four boxes of four characters. The code is the boxes
// joined in order; it can be redeemed once it is all 16 characters, and it is sent in upper case.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace app {

class CouponCode {
public:
    static constexpr int kBoxes = 4;
    static constexpr std::size_t kBoxLength = 4;

    // Where the keyboard goes after box `index` (0..3) changed to `length` characters.
    enum class Focus { Stay, Next, Release };
    static Focus AfterChange(int index, std::size_t length);

    static std::string Join(const std::array<std::string, kBoxes>& boxes);
    // Enabled exactly when the joined code has more than 15 characters.
    static bool CanRedeem(std::string_view joined) { return joined.size() > 15; }
    // The code as the server reads it.
    static std::string Key(std::string_view joined);
    // The characters a box takes: ASCII letters and digits (codes hold nothing else).
    static bool Accepts(char32_t c);
};

}  // namespace app
