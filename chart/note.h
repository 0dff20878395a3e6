// One 32-bit note cell of a chart line: three fields that overlap the little-endian word.
#pragma once

#include <cstdint>

namespace ZEBMobileStepDLL {

// mAttr, bits 0-7. Several names are combinations of others.
namespace Attributes {
inline constexpr uint8_t bChecked = 0x80;
inline constexpr uint8_t bNeedCheck = 0x40;
inline constexpr uint8_t bNoMiss = 0x20;
inline constexpr uint8_t JudgeMask = 0xE0;
inline constexpr uint8_t JudgeNone = 0x00;
inline constexpr uint8_t NoJudge = 0x20;
inline constexpr uint8_t JudgeMiss = 0x40;
inline constexpr uint8_t NoMiss = 0x60;
inline constexpr uint8_t bNoRush = 0x10;
inline constexpr uint8_t LongMask = 0x0C;
inline constexpr uint8_t LongMiddleFirst = 0x00;
inline constexpr uint8_t LongStart = 0x04;
inline constexpr uint8_t LongMiddle = 0x08;
inline constexpr uint8_t LongEnd = 0x0C;
inline constexpr uint8_t bLong = 0x1C;
inline constexpr uint8_t TypeMask = 0x03;
inline constexpr uint8_t TypeNone = 0;
inline constexpr uint8_t Empty = 0;
inline constexpr uint8_t Item = 1;
inline constexpr uint8_t Special = 2;
inline constexpr uint8_t Normal = 3;
}  // namespace Attributes

// mVisualEffect, bits 8-15. A cell is visible when bit 0 is set (Appear or Visible).
namespace Effects {
inline constexpr uint8_t YTableMask = 0x0F;
inline constexpr uint8_t Hidden = 0;
inline constexpr uint8_t Appear = 1;
inline constexpr uint8_t Disappear = 2;
inline constexpr uint8_t Visible = 3;
inline constexpr uint8_t bZigZag = 0x10;
}  // namespace Effects

// mBank_Param, bits 16-31: a 14-bit parameter under a 2-bit bank.
namespace Mask {
inline constexpr uint16_t ParamMask = 0x3FFF;
inline constexpr uint16_t ParamMul = 1;
inline constexpr uint16_t BankMask = 0xC000;
inline constexpr uint16_t BankMul = 0x4000;
}  // namespace Mask

// The state of one pad in one step.
enum INPUT_STATE : int32_t {
    INPUT_STATE_NONE = 0,
    INPUT_STATE_PRESS = 1,
    INPUT_STATE_RELEASE = 2,
    INPUT_STATE_HOLD = 3,
};

struct Note {
    uint32_t dw = 0;

    constexpr Note() = default;
    constexpr explicit Note(uint32_t word) : dw(word) {}

    constexpr uint8_t Attr() const { return static_cast<uint8_t>(dw & 0xFFu); }
    constexpr void set_Attr(uint8_t v) { dw = (dw & ~0xFFu) | v; }
    constexpr uint8_t VisualEffect() const { return static_cast<uint8_t>((dw >> 8) & 0xFFu); }
    constexpr void set_VisualEffect(uint8_t v) { dw = (dw & ~0xFF00u) | (uint32_t{v} << 8); }
    constexpr uint16_t Bank_Param() const { return static_cast<uint16_t>(dw >> 16); }
    constexpr void set_Bank_Param(uint16_t v) { dw = (dw & 0xFFFFu) | (uint32_t{v} << 16); }

    constexpr uint8_t Judge() const { return Attr() & Attributes::JudgeMask; }
    constexpr uint8_t Long() const { return Attr() & Attributes::LongMask; }
    // The value is not masked: callers pass one of the Long* names.
    constexpr void set_Long(uint8_t v) { set_Attr(static_cast<uint8_t>((Attr() & 0xF3) | v)); }
    constexpr uint8_t Type() const { return Attr() & Attributes::TypeMask; }
    constexpr uint8_t YTable() const { return VisualEffect() & Effects::YTableMask; }
    constexpr void set_YTable(uint8_t v) { set_VisualEffect(static_cast<uint8_t>((VisualEffect() & 0xF0) | v)); }
    constexpr uint16_t Param() const { return Bank_Param() & Mask::ParamMask; }
    constexpr int Bank() const { return Bank_Param() >> 14; }
    constexpr void set_Bank(int v) {
        set_Bank_Param(static_cast<uint16_t>((Bank_Param() & Mask::ParamMask) | (static_cast<uint32_t>(v) << 14)));
    }

    constexpr bool IsVisible() const { return (VisualEffect() & 0x01) != 0; }
    constexpr bool IsTap() const { return (Attr() & Attributes::bLong) == 0; }
    // Hides the cell but keeps the zig-zag bit.
    constexpr void hideNote() { set_VisualEffect(VisualEffect() & 0xF0); }
    constexpr Note Clone() const { return *this; }

    friend constexpr bool operator==(Note a, Note b) { return a.dw == b.dw; }
};

}  // namespace ZEBMobileStepDLL
