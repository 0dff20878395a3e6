/*
 * Keeps numbered flags in 32-bit words and turns them into text and back. Flag i is bit i % 32 of
 * word i / 32, and changes to single flags are range-checked first. The text carries whole signed
 * words, so flag 31 makes its word negative.
 */
#include "chart/bit_flag.h"

#include <charconv>
#include <string_view>

namespace Utility {
namespace {

uint32_t BitOf(int i) { return 1u << (i % BitFlag::per); }

}  // namespace

// A count of 40 gives two words, yet flags 40 to 63 stay out of range; counts below 32 become 32.
BitFlag::BitFlag(int count) : MaxIndex_(count > per ? count : per) {
    flag_.assign(static_cast<size_t>((MaxIndex_ + per - 1) / per), 0);
}

void BitFlag::On(int i) {
    if (!InRange(i)) return;
    auto& word = flag_[static_cast<size_t>(i / per)];
    word = static_cast<int32_t>(static_cast<uint32_t>(word) | BitOf(i));
}

void BitFlag::Off(int i) {
    if (!InRange(i)) return;
    auto& word = flag_[static_cast<size_t>(i / per)];
    word = static_cast<int32_t>(static_cast<uint32_t>(word) & ~BitOf(i));
}

bool BitFlag::Is(int i) const {
    return InRange(i) && (static_cast<uint32_t>(flag_[static_cast<size_t>(i / per)]) & BitOf(i)) != 0;
}

bool BitFlag::Reverse(int i) {
    if (!InRange(i)) return false;
    if (Is(i)) {
        Off(i);
        return false;
    }
    On(i);
    return true;
}

void BitFlag::ResetAll() {
    for (auto& word : flag_) word = 0;
}

std::string BitFlag::GetString() const {
    std::string text;
    for (size_t k = 0; k < flag_.size(); ++k) {
        if (k) text += ',';
        text += std::to_string(flag_[k]);
    }
    return text;
}

void BitFlag::SetString(const std::string& s) {
    size_t k = 0, start = 0;
    // Empty parts still use up a word: "5,,7" on three words sets the first and third and leaves
    // the second.
    while (k < flag_.size() && start <= s.size()) {
        size_t end = s.find(',', start);
        if (end == std::string::npos) end = s.size();
        std::string_view part(s.data() + start, end - start);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        int32_t value = 0;
        const auto result = std::from_chars(part.data(), part.data() + part.size(), value);
        if (!part.empty() && result.ec == std::errc() && result.ptr == part.data() + part.size()) flag_[k] = value;
        ++k;
        start = end + 1;
    }
}

}  // namespace Utility
