// ResultTexts: the names and texts the result scene shows for an answer: the grade's sprite and effect
// bundle, which of the two grade effects plays, and the three item labels (miss defence, luck rise,
// SSS reward) from the Cheer table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "content/ordered_map.h"
#include "content/table_records.h"

namespace app {

class ResultTexts {
public:
    using CheerTable = Utility::OrderedMap<std::int32_t, Utility::OrderedMap<std::int32_t, DB::Cheer>>;
    using Lookup = std::function<std::string(const std::string& key)>;

    // "grade_sss" … "grade_d" for grades 10 down to 2, "grade_f" for anything else.
    static std::string GradeSprite(int grade);
    // "ef_sss" … "ef_d" likewise, "ef_f" for anything else; the asset has the bundle's name.
    static std::string GradeEffect(int grade);
    // The grade effect that plays: 0 for the S grades (8–10), 1 for the A grades (5–7), -1 for none.
    static int GradeEffectSlot(int grade);

    struct Options {
        std::string missDefence;  // Option01
        std::string luckRise;     // Option02
        std::string sssReward;    // Option03
    };
    // The labels before the count-up ends: "0", "+{0}%" and "X{0}" with 0.
    static Options StartOptions(const Lookup& lookup);
    // The labels for the item counts of the play: the effect values of Cheer groups 0, 1 and 2 for
    // each count; a count of 0 or a missing entry shows 0.
    static Options ItemOptions(int missDefence, int luckRise, int sssReward, const CheerTable& cheers,
                               const Lookup& lookup);
    // The effect value of a Cheer entry; 0 when the group or the count is missing.
    static int EffectValue(const CheerTable& cheers, int group, int count);
};

}  // namespace app
