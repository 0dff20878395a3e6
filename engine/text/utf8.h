// UTF-8 and code points, for what reads text a character at a time (a text field, a nickname's
// letters). A byte that starts no valid sequence, or a sequence cut short, reads as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::u32string DecodeUtf8(std::string_view s);
std::string EncodeUtf8(std::u32string_view s);

}  // namespace engine
