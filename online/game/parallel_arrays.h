// The answers that carry a list as parallel arrays (one array per field) are walked together to the
// shortest array: a missing array reads as empty, so a malformed answer yields fewer entries, never a
// read past an array's end.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

namespace online {

// The shortest of the lengths (0 for none). Arrays of different lengths are logged with `what`, the
// answer's name, so a server that sends them is seen.
std::size_t ParallelLength(std::string_view what, std::initializer_list<std::size_t> lengths);

}  // namespace online
