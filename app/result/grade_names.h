// The names a play's letter grade (Data::SONG_GRADE, 0..10) goes by on the result screen: the big
// grade sprite, the small score badge and the effect bundle (an asset of the same name).
#pragma once

#include <string>

namespace app {

// "grade_sss" … "grade_d" for 10 down to 2, "grade_f" for anything else.
std::string GradeSpriteName(int grade);
// "score_sss" … "score_d" for 10 down to 2, "score_f" for anything else.
std::string GradeBadgeName(int grade);
// "ef_sss" … "ef_d" for 10 down to 2, "ef_f" for anything else.
std::string GradeEffectName(int grade);

}  // namespace app
