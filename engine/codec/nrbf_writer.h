// Writes an NrbfGraph as one MS-NRBF message: the content builder makes the table files with it, and
// tests make fixtures. Objects and arrays are written where first met and referred to afterwards; equal
// strings are written once; class metadata is written once per class; runs of nulls are compressed.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/result.h"
#include "engine/codec/nrbf_graph.h"

namespace engine {

// Appends the message to `out`. Fails when the graph cannot be written as it is: a root that is not
// an object, array or string, a dangling index, or a value that does not fit its declared type.
Status WriteNrbf(const NrbfGraph& graph, std::vector<std::uint8_t>& out);

}  // namespace engine
