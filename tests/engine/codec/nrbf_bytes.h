// Builds MS-NRBF bytes by hand for fixtures of records the writer does not produce and for
// malformed input.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace test {

struct NrbfBytes {
    std::vector<std::uint8_t> bytes;

    NrbfBytes& u8(std::uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    NrbfBytes& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
        return *this;
    }
    NrbfBytes& str(const std::string& s) {  // short strings only: one length byte
        bytes.push_back(static_cast<std::uint8_t>(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    NrbfBytes& header(std::int32_t rootId = 1) { return u8(0).i32(rootId).i32(-1).i32(1).i32(0); }
    NrbfBytes& end() { return u8(11); }
    std::size_t size() const { return bytes.size(); }
};

}  // namespace test
