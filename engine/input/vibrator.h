// Device vibration. Desktops have none: the null version only counts the requests.
#pragma once

namespace engine {

class Vibrator {
public:
    virtual ~Vibrator() = default;
    virtual void Vibrate(int milliseconds) = 0;
};

class NullVibrator final : public Vibrator {
public:
    void Vibrate(int) override { ++requests_; }
    int requests() const { return requests_; }

private:
    int requests_ = 0;
};

}  // namespace engine
