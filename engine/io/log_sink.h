// Where the platform services write their log lines. The app passes the engine's logger; the default
// writes to standard error. Lines never carry secrets, query strings or bodies.
#pragma once

#include <functional>
#include <iostream>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

inline LogSink StderrLog() {
    return [](const std::string& line) { std::cerr << line << '\n'; };
}

}  // namespace engine
