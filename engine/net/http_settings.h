// Settings of the HTTP client; the defaults are the game's.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace engine {

struct HttpSettings {
    std::chrono::milliseconds connectTimeout{10000};
    // Requests and small files; downloads use the low-speed limit instead, as a large file may take long.
    std::chrono::milliseconds totalTimeout{60000};
    long lowSpeedBytesPerSecond = 1;
    std::chrono::seconds lowSpeedTime{30};
    // Extra trust anchors in PEM (the embedded server's own certificate); empty = the system's store.
    std::string caFile;
    // http:// to 127.0.0.1, ::1 or localhost; never to anywhere else.
    bool allowLoopbackHttp = false;
    // Answers kept in memory are capped.
    std::size_t maxBodyBytes = 16u << 20;
    // Step() returns only once every running transfer has finished (each within its own time-outs), so
    // a transfer takes no game time. For virtual time, where frames do not wait for the wall clock: an
    // answer then arrives at the same frame of a run however busy the machine is.
    bool finishWithinStep = false;
};

}  // namespace engine
