// Walking parallel arrays to the shortest.
#include "online/game/parallel_arrays.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"

namespace online {

// Returns the smallest length and logs a warning listing all sizes when they differ: lengths 3, 5,
// 3 give 3. The empty list is handled first because std::min and std::max need at least one
// element.
std::size_t ParallelLength(std::string_view what, std::initializer_list<std::size_t> lengths) {
    if (lengths.size() == 0) return 0;
    const std::size_t shortest = std::min(lengths);
    if (std::max(lengths) != shortest) {
        std::string sizes;
        for (std::size_t n : lengths) sizes += (sizes.empty() ? "" : ", ") + std::to_string(n);
        engine::LogWarning(std::string(what) + ": parallel arrays of different lengths (" + sizes + "); only the first " +
                           std::to_string(shortest) + " entries are read");
    }
    return shortest;
}

}  // namespace online
