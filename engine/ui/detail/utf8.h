// UTF-8 <-> code points for the text field (private to the UI kit).
#pragma once

#include <string>

namespace engine::detail {

std::u32string DecodeUtf8(const std::string& s);
std::string EncodeUtf8(const std::u32string& s);

}  // namespace engine::detail
