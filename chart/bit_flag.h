// A set of at least 32 bits with a text form of comma-separated signed 32-bit words ("5", "5,0").
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Utility {

class BitFlag {
public:
    static constexpr int per = 32;

    explicit BitFlag(int count = per);

    int MaxIndex() const { return MaxIndex_; }
    // Indexes outside 0..MaxIndex-1, negative ones included, change nothing and read as false.
    void On(int i);
    void Off(int i);
    bool Is(int i) const;
    // Toggles the bit and returns its new state.
    bool Reverse(int i);
    void ResetAll();

    std::string GetString() const;
    // Part k of the text goes into word k; parts past the last word are ignored, and a part that is
    // not a whole signed 32-bit decimal number leaves its word unchanged.
    void SetString(const std::string& s);

    const std::vector<int32_t>& flag() const { return flag_; }
    friend bool operator==(const BitFlag&, const BitFlag&) = default;

private:
    bool InRange(int i) const { return i >= 0 && i < MaxIndex_; }

    std::vector<int32_t> flag_;
    int MaxIndex_ = per;
};

}  // namespace Utility
