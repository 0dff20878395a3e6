/*
 * Checks how one 32-bit cell word is divided: attributes in the low byte, the visual effect in the
 * next, bank and parameter in the upper half. Getters and setters share that single word, so the
 * tests change one field and confirm that the others keep their bits. Some setters let bits
 * outside their own field through, and the expected words record exactly which.
 */
#include <gtest/gtest.h>

#include "chart/note.h"

namespace {
using namespace ZEBMobileStepDLL;

TEST(Note, FieldsOverlapTheLittleEndianWord) {
    Note n(0xEABC1357u);
    EXPECT_EQ(n.Attr(), 0x57);
    EXPECT_EQ(n.VisualEffect(), 0x13);
    EXPECT_EQ(n.Bank_Param(), 0xEABC);
    n.set_VisualEffect(0xFF);
    EXPECT_EQ(n.dw, 0xEABCFF57u);
    n.set_Attr(0x01);
    n.set_Bank_Param(0x0002);
    EXPECT_EQ(n.dw, 0x0002FF01u);
}

TEST(Note, DecodesAttributeBytes) {
    // Judge is the top three bits of the attribute byte and Long is 0x0C, so 0x57 yields 0x40 and
    // 0x04. A tap is just a cell without long bits, which is why the empty slot counts as one.
    const struct {
        uint32_t word;
        uint8_t judge, longBits, type;
        bool tap, visible;
    } cases[] = {
        {0x00000000, 0x00, 0x00, Attributes::TypeNone, true, false},  // empty slot
        {0x00000357, 0x40, Attributes::LongStart, Attributes::Normal, false, true},  // hold head
        {0x00000343, 0x40, 0x00, Attributes::Normal, true, true},    // plain tap
        {0x0000014F, 0x40, Attributes::LongEnd, Attributes::Normal, false, true},   // rush tail
        {0x000000E1, 0xE0, 0x00, Attributes::Item, true, false},
        {0x00000262, 0x60, 0x00, Attributes::Special, true, false},
    };
    for (const auto& c : cases) {
        const Note n(c.word);
        EXPECT_EQ(n.Judge(), c.judge) << std::hex << c.word;
        EXPECT_EQ(n.Long(), c.longBits) << std::hex << c.word;
        EXPECT_EQ(n.Type(), c.type) << std::hex << c.word;
        EXPECT_EQ(n.IsTap(), c.tap) << std::hex << c.word;
        EXPECT_EQ(n.IsVisible(), c.visible) << std::hex << c.word;
    }
    EXPECT_EQ(Note(0).Bank(), 0);
    EXPECT_EQ(Note(0).YTable(), Effects::Hidden);
}

TEST(Note, BankKeepsTheParameterAndTruncatesToSixteenBits) {
    Note n;
    n.set_Bank_Param(0x2ABC);
    // 3 << 14 is 0xC000; joined with the parameter 0x2ABC it gives 0xEABC.
    n.set_Bank(3);
    EXPECT_EQ(n.Bank_Param(), 0xEABC);
    EXPECT_EQ(n.Param(), 0x2ABC);
    EXPECT_EQ(n.Bank(), 3);
    n.set_Bank(5);  // 5 << 14 loses its top bit
    EXPECT_EQ(n.Bank(), 1);
    EXPECT_EQ(n.Param(), 0x2ABC);
    EXPECT_EQ(n.Attr(), 0);
}

TEST(Note, SettersOfLongAndYTableDoNotMaskTheirValue) {
    Note n(0x0000'13'57);
    n.set_Long(Attributes::LongEnd);
    EXPECT_EQ(n.Attr(), 0x5F);
    // Clearing the long bits turns 0x5F into 0x53, which already contains 0x01.
    n.set_Long(0x01);  // not masked: lands in the type bits
    EXPECT_EQ(n.Attr(), 0x53);
    n.set_YTable(Effects::Appear);
    EXPECT_EQ(n.VisualEffect(), 0x11);
    // Only the low two bits are cleared first: 0x11 becomes 0x10, and adding 0x20 gives 0x30.
    n.set_YTable(0x20);
    EXPECT_EQ(n.VisualEffect(), 0x30);
}

TEST(Note, HideKeepsTheZigZagBit) {
    Note n(0x0000'13'43);
    n.hideNote();
    EXPECT_EQ(n.VisualEffect(), Effects::bZigZag);
    EXPECT_FALSE(n.IsVisible());
    EXPECT_EQ(n.Attr(), 0x43);
    Note copy = n.Clone();
    copy.set_Attr(0);
    EXPECT_EQ(n.Attr(), 0x43);
}

}  // namespace
