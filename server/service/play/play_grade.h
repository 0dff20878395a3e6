// The server's grade and accuracy of a play, from the six judgement counts alone, in exact integers.
// Weights are hundredths (perfect1 100, perfect2 95, great 70, good 30, bad 10, miss 0): R = sum of
// weight x count, N = sum of counts, and the accuracy is R / N percent. The accuracy grade index is
// the first i with R >= T[i] x N for T = 100, 99, 97, 95, 90, 85, 80, 75, 70 (9 when none or N = 0),
// so a ratio exactly on a threshold takes the higher grade, and SSS means every judgement a perfect1.
#pragma once

#include <array>

namespace server {

// SONG_GRADE values the server sends.
enum class SongGrade : int { Break_F = 0, F = 1, D = 2, C = 3, B = 4, A = 5, AA = 6, AAA = 7, S = 8, SS = 9, SSS = 10 };

// Counts of judgements 0..5 (perfect1, perfect2, great, good, bad, miss); each is >= 0.
using JudgementCounts = std::array<long long, 6>;

struct PlayGrade {
    int accuracyIndex = 9;       // 0 (SSS) .. 9 (F)
    int accuracyHundredths = 0;  // 9995 = 99.95 %, rounded half up; 0 when nothing was judged
    SongGrade grade = SongGrade::F;
};

// `completed` is Result 1; a play broken off is Break_F whatever its counts.
PlayGrade GradePlay(const JudgementCounts& counts, bool completed);

}  // namespace server
