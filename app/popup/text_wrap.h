// Breaks a text into lines for a label that does not wrap by itself: at spaces where it can, inside a
// word only when the word alone is too long. Widths are counted in columns: one for ASCII, two for
// other characters (Hangul and kana take about twice a Latin letter's width).
#pragma once

#include <string>

namespace app {

// `maxColumns` 0 or less: the text unchanged. Existing line breaks are kept.
std::string WrapText(const std::string& text, int maxColumns);

}  // namespace app
