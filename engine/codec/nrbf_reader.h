// Reads MS-NRBF messages, one after another from a byte stream, into plain data (NrbfGraph). Types are
// never looked up or instantiated by name: class and library names are only carried. Every length,
// count and reference is checked against the bytes; malformed input is a failure naming the source
// and the byte offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/result.h"
#include "engine/codec/nrbf_graph.h"

namespace engine {

struct NrbfLimits {
    // Members and array elements of one message together; bounds the memory a few bytes can ask for
    // (a run of nulls is five bytes for any count).
    std::size_t maxValues = 1u << 20;
    // Nesting of records inside records.
    int maxDepth = 64;
};

class NrbfReader {
public:
    NrbfReader(std::span<const std::uint8_t> bytes, std::string sourceName, NrbfLimits limits = {});

    // The next message, from its header record to its end record; on failure the position is left
    // where the fault was found.
    Result<NrbfGraph> Next();

    bool AtEnd() const { return offset_ >= bytes_.size(); }
    std::size_t offset() const { return offset_; }

private:
    std::span<const std::uint8_t> bytes_;
    std::string sourceName_;
    NrbfLimits limits_;
    std::size_t offset_ = 0;
};

}  // namespace engine
