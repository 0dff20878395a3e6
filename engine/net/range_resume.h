// What a resumed download does with the answer to its "Range: bytes=N-" request, decided once the
// headers are in and before any byte reaches the part file.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

enum class ResumeAction {
    Append,    // the body continues the part file as it is (206 from N, or any 2xx to an empty part)
    Rewrite,   // the server sent the whole file (it ignores ranges): the part file starts again from zero
    Restart,   // the part file cannot be continued (416, or a range that starts elsewhere): drop it, ask again
    Reject,    // a 206 that does not start where the (empty) part file ends: the answer cannot be used
    Drop,      // not a success: the body is an error page and never goes into the part file
};

// The first byte position of a Content-Range value such as "bytes 100-199/200"; nothing when unreadable.
std::optional<std::uint64_t> ContentRangeStart(std::string_view value);

// `have` is the part file's size when the request was sent (0: no Range was sent).
ResumeAction DecideResume(long status, std::uint64_t have, std::optional<std::uint64_t> rangeStart);

}  // namespace engine
