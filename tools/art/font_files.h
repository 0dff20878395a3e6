// The font files the artwork draws its texts with (Debian's fonts-dejavu-core and fonts-nanum).
#pragma once

namespace rhythm_art {

inline constexpr const char* kLatinFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
inline constexpr const char* kHangulFontFile = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";

}  // namespace rhythm_art
