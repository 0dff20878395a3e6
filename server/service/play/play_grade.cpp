// Grade and accuracy in integers.
#include "server/service/play/play_grade.h"

namespace server {
namespace {

constexpr std::array<long long, 6> kWeights{100, 95, 70, 30, 10, 0};
constexpr std::array<long long, 9> kThresholds{100, 99, 97, 95, 90, 85, 80, 75, 70};

}  // namespace

PlayGrade GradePlay(const JudgementCounts& counts, bool completed) {
    // Counts are int32 values, so R <= 100 x 6 x 2^31 and T x N stay far inside 64 bits.
    long long r = 0;
    long long n = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        r += kWeights[i] * counts[i];
        n += counts[i];
    }
    PlayGrade out;
    if (n > 0) {
        out.accuracyHundredths = static_cast<int>((200 * r + n) / (2 * n));
        for (std::size_t i = 0; i < kThresholds.size(); ++i) {
            if (r >= kThresholds[i] * n) {
                out.accuracyIndex = static_cast<int>(i);
                break;
            }
        }
    }
    out.grade = completed ? static_cast<SongGrade>(10 - out.accuracyIndex) : SongGrade::Break_F;
    return out;
}

}  // namespace server
