// One line per request: time, endpoint, player, result and duration. Callers pass only these facts;
// bodies, passwords, query strings and tokens never reach the log.
#pragma once

#include <mutex>
#include <ostream>
#include <string_view>

#include "server/service/clock.h"

namespace server {

class RequestLog {
public:
    RequestLog(std::ostream& out, const Clock& clock) : out_(out), clock_(clock) {}

    // `fields` is a sequence of key=value pairs chosen by the caller from the list above.
    void Write(std::string_view fields);

private:
    std::ostream& out_;
    const Clock& clock_;
    std::mutex mutex_;
};

}  // namespace server
