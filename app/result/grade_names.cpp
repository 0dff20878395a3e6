// Grade names.
#include "app/result/grade_names.h"

#include <array>

namespace app {
namespace {

// Grades 2 (D) to 10 (SSS); the rest (F, a broken-off F, values the server should not send) are "f".
std::string Suffix(int grade) {
    static const std::array<const char*, 9> kSuffixes = {"d", "c", "b", "a", "aa", "aaa", "s", "ss", "sss"};
    if (grade < 2 || grade > 10) return "f";
    return kSuffixes[static_cast<size_t>(grade - 2)];
}

}  // namespace

std::string GradeSpriteName(int grade) { return "grade_" + Suffix(grade); }
std::string GradeBadgeName(int grade) { return "score_" + Suffix(grade); }
std::string GradeEffectName(int grade) { return "ef_" + Suffix(grade); }

}  // namespace app
