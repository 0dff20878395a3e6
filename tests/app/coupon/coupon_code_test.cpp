// The coupon form's rules: where the keyboard goes, when redeeming works, the code sent.
#include <gtest/gtest.h>

#include "app/coupon/coupon_code.h"

namespace {

using app::CouponCode;
using Focus = CouponCode::Focus;

TEST(CouponCode, AFullBoxMovesTheKeyboardOnAndTheLastOneLetsItGo) {
    const struct {
        int index;
        std::size_t length;
        Focus want;
    } cases[] = {
        {0, 3, Focus::Stay}, {0, 4, Focus::Next}, {1, 0, Focus::Stay}, {1, 4, Focus::Next},
        {2, 3, Focus::Stay}, {2, 4, Focus::Next}, {3, 3, Focus::Stay}, {3, 4, Focus::Release},
        {4, 4, Focus::Stay}, {-1, 4, Focus::Stay},
    };
    for (const auto& c : cases) EXPECT_EQ(CouponCode::AfterChange(c.index, c.length), c.want) << c.index << " " << c.length;
}

TEST(CouponCode, OnlyAWholeCodeRedeemsAndItIsSentInUpperCase) {
    EXPECT_TRUE(CouponCode::CanRedeem(CouponCode::Join({"abcd", "EFGH", "1234", "wxyz"})));
    // One box of three characters keeps the button off, whichever box it is.
    EXPECT_FALSE(CouponCode::CanRedeem(CouponCode::Join({"abc", "EFGH", "1234", "wxyz"})));
    EXPECT_FALSE(CouponCode::CanRedeem(CouponCode::Join({"abcd", "EFGH", "1234", "wxy"})));
    EXPECT_FALSE(CouponCode::CanRedeem(""));
    EXPECT_EQ(CouponCode::Key("abcdEFGH1234wxyz"), "ABCDEFGH1234WXYZ");
    for (char32_t c : {U'a', U'Z', U'0', U'9'}) EXPECT_TRUE(CouponCode::Accepts(c));
    for (char32_t c : {U'-', U' ', U'\u00e9', U'\uac00'}) EXPECT_FALSE(CouponCode::Accepts(c));
}

}  // namespace
