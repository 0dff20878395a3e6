// Measures rendered audio: level, length and the times where notes start. The onset detector follows
// the rise of short-time energy of the high-passed mono mix; it finds drum hits and plucked or struck
// notes to within a few milliseconds.
#pragma once

#include <vector>

#include "tools/music/pcm.h"

namespace rhythm_music {

struct AudioMeasure {
    double seconds = 0;
    double peak = 0;     // largest sample magnitude, 0..1 (1 or more means clipping)
    double peakDb = -999;
    double rmsDb = -999; // over the whole file, both channels
    int clippedSamples = 0; // samples at or beyond full scale
};

AudioMeasure Measure(const Pcm& pcm);

// Onset times in seconds, in order.
std::vector<double> OnsetTimes(const Pcm& pcm);

// The time of the first sample whose magnitude reaches `relativeDb` below the peak; 0 for silence.
double FirstSoundSeconds(const Pcm& pcm, double relativeDb = -40);

}  // namespace rhythm_music
