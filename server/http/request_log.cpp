// Request log lines.
#include "server/http/request_log.h"

#include "server/service/dates.h"

namespace server {

// Stamps a line with the clock's time, then writes and flushes it under the mutex so that lines
// from concurrent requests stay whole.
void RequestLog::Write(std::string_view fields) {
    const std::string stamp = FormatDateTime(clock_.Now());
    std::lock_guard lock(mutex_);
    out_ << stamp << ' ' << fields << '\n';
    out_.flush();
}

}  // namespace server
