#include "tools/music/audio_measure.h"

#include <algorithm>
#include <cmath>

namespace rhythm_music {
namespace {

double ToDb(double v) { return v > 0 ? 20.0 * std::log10(v) : -999.0; }

}  // namespace

AudioMeasure Measure(const Pcm& pcm) {
    AudioMeasure m;
    m.seconds = pcm.Seconds();
    double sum = 0;
    for (float s : pcm.samples) {
        const double a = std::fabs(s);
        m.peak = std::max(m.peak, a);
        sum += a * a;
        if (a >= 1.0) ++m.clippedSamples;
    }
    m.peakDb = ToDb(m.peak);
    if (!pcm.samples.empty()) m.rmsDb = ToDb(std::sqrt(sum / static_cast<double>(pcm.samples.size())));
    return m;
}

namespace {

// Short-time energy (dB) of one band of the mono mix, frame by frame.
std::vector<double> BandEnergy(const std::vector<float>& band, std::size_t window, std::size_t hop) {
    std::vector<double> energy;
    for (std::size_t start = 0; start + window <= band.size(); start += hop) {
        double e = 1e-12;
        for (std::size_t i = start; i < start + window; ++i) e += static_cast<double>(band[i]) * band[i];
        energy.push_back(10.0 * std::log10(e));
    }
    return energy;
}

}  // namespace

std::vector<double> OnsetTimes(const Pcm& pcm) {
    // Two bands of the mono mix: the first difference stresses the highs of attacks (snares, hats,
    // plucks) over the sustained low end, and a low-pass below about 150 Hz follows the kick drum under
    // a dense mix. An onset is a frame where either band's energy rises quickly.
    // The low band needs a window longer than a bass period.
    constexpr std::size_t kWindow = 256, kLowWindow = 1024, kHop = 64, kBack = 4;
    constexpr double kRiseDb = 6, kRangeDb = 45, kMinGapSeconds = 0.045;
    const std::size_t frames = pcm.Frames();
    const auto channels = static_cast<std::size_t>(std::max(pcm.channels, 1));
    std::vector<float> high(frames), low(frames);
    const float a = 1.0f - std::exp(-2.0f * 3.14159265f * 150.0f / static_cast<float>(std::max(pcm.sampleRate, 1)));
    float previous = 0, lowState = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        float mono = 0;
        for (std::size_t c = 0; c < channels; ++c) mono += pcm.samples[i * channels + c];
        high[i] = mono - previous;
        previous = mono;
        lowState += a * (mono - lowState);
        low[i] = lowState;
    }
    std::vector<double> onsets;
    std::vector<double> rise;
    for (const auto* band : {&high, &low}) {
        auto energy = BandEnergy(*band, band == &low ? kLowWindow : kWindow, kHop);
        if (energy.empty()) return onsets;
        // Frame i of either band ends at the same sample, (i * hop + kWindow): the low band's frames
        // are shifted so that their ends line up with the high band's.
        if (band == &low) energy.insert(energy.begin(), (kLowWindow - kWindow) / kHop, energy.front());
        const double loudest = *std::max_element(energy.begin(), energy.end());
        rise.resize(energy.size(), 0.0);
        for (std::size_t i = kBack; i < energy.size(); ++i) {
            if (energy[i] < loudest - kRangeDb) continue;
            double least = energy[i - kBack];
            for (std::size_t k = 1; k < kBack; ++k) least = std::min(least, energy[i - k]);
            rise[i] = std::max(rise[i], energy[i] - least);
        }
    }
    const double hopSeconds = static_cast<double>(kHop) / pcm.sampleRate;
    for (std::size_t i = 1; i + 1 < rise.size(); ++i) {
        if (rise[i] < kRiseDb) continue;
        if (rise[i] < rise[i - 1] || rise[i] < rise[i + 1]) continue;
        // The attack entered the window at most one hop before the frame that first saw the rise
        // reach half of its peak; the onset is taken there.
        std::size_t first = i;
        while (first > 0 && rise[first - 1] >= rise[i] / 2) --first;
        const double t = (static_cast<double>(first * kHop) + kWindow) / pcm.sampleRate - hopSeconds;
        if (!onsets.empty() && t - onsets.back() < kMinGapSeconds) continue;
        onsets.push_back(t);
    }
    return onsets;
}

double FirstSoundSeconds(const Pcm& pcm, double relativeDb) {
    float peak = 0;
    for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
    if (peak <= 0) return 0;
    const float threshold = peak * static_cast<float>(std::pow(10.0, relativeDb / 20.0));
    for (std::size_t i = 0; i < pcm.samples.size(); ++i)
        if (std::fabs(pcm.samples[i]) >= threshold)
            return static_cast<double>(i / static_cast<std::size_t>(std::max(pcm.channels, 1))) / pcm.sampleRate;
    return 0;
}

}  // namespace rhythm_music
