/*
 * Keeps the caption list in step with the function bits: Rebuild starts it afresh in bit order,
 * and Toggle then edits it one caption at a time, so a function turned off and on again moves to
 * the end.
 */
#include "app/start/function_captions.h"

#include <algorithm>

namespace app {

void FunctionCaptions::Rebuild(const Utility::BitFlag& functions, const std::array<std::string, kCount>& captions) {
    list_.clear();
    for (int bit = 0; bit < kCount; ++bit)
        if (functions.Is(bit)) list_.push_back(captions[static_cast<size_t>(bit)]);
}

bool FunctionCaptions::Toggle(Utility::BitFlag& functions, int bit, const std::string& caption) {
    if (bit < 0 || bit >= kCount) return false;
    const bool on = functions.Reverse(bit);
    if (on) {
        list_.push_back(caption);
    } else if (auto it = std::find(list_.begin(), list_.end(), caption); it != list_.end()) {
        list_.erase(it);
    }
    return on;
}

}  // namespace app
