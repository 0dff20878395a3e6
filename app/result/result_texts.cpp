// The result scene's names and texts.
#include "app/result/result_texts.h"

#include "app/result/grade_names.h"
#include "engine/text/number_format.h"
#include "engine/text/text_format.h"

namespace app {
namespace {

// Turns grades and cheer counts into the sprite names and label strings of the result scene. An
// item label starts as a two-level table search, by group and then by count, and the number found
// is put into a pattern that the caller's lookup may replace. With no lookup function the key
// itself is the pattern, so labels still format.
std::string Look(const ResultTexts::Lookup& lookup, const std::string& key) { return lookup ? lookup(key) : key; }

}  // namespace

std::string ResultTexts::GradeSprite(int grade) { return GradeSpriteName(grade); }
std::string ResultTexts::GradeEffect(int grade) { return GradeEffectName(grade); }

int ResultTexts::GradeEffectSlot(int grade) {
    if (grade >= 8 && grade <= 10) return 0;
    if (grade >= 5 && grade <= 7) return 1;
    return -1;
}

int ResultTexts::EffectValue(const CheerTable& cheers, int group, int count) {
    const auto* rows = cheers.Find(group);
    // The group is checked before its rows are searched, because a missing group leaves no inner
    // map to ask.
    const DB::Cheer* row = rows ? rows->Find(count) : nullptr;
    return row ? row->Effect_Value : 0;
}

ResultTexts::Options ResultTexts::StartOptions(const ResultTexts::Lookup& lookup) {
    return {"0", engine::FormatText(Look(lookup, "+{0}%"), 0), engine::FormatText(Look(lookup, "X{0}"), 0)};
}

ResultTexts::Options ResultTexts::ItemOptions(int missDefence, int luckRise, int sssReward, const CheerTable& cheers,
                                              const ResultTexts::Lookup& lookup) {
    Options o;
    o.missDefence = missDefence > 0 ? engine::FormatNumber(EffectValue(cheers, 0, missDefence), "###,##0") : "0";
    // With no lookup, an effect value of 15 gives "+15%".
    o.luckRise = engine::FormatText(Look(lookup, "+{0}%"), EffectValue(cheers, 1, luckRise));
    o.sssReward = engine::FormatText(Look(lookup, "X{0}"), EffectValue(cheers, 2, sssReward));
    return o;
}

}  // namespace app
