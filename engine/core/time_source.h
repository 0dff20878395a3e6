// The real-time clock the frame loop paces itself by: a monotonic clock that can also sleep.
// Under virtual time the loop never reads it.
#pragma once

namespace engine {

class TimeSource {
public:
    virtual ~TimeSource() = default;
    // Monotonic seconds from an arbitrary origin.
    virtual double Now() = 0;
    virtual void SleepFor(double seconds) = 0;
};

class SteadyTimeSource final : public TimeSource {
public:
    double Now() override;
    void SleepFor(double seconds) override;
};

}  // namespace engine
