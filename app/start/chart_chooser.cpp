/*
 * Turns a song's levels into a flat row of chart slots and settles which chart is current. Choose
 * numbers the slots across both steps, fills in each grade through BestGrade, and writes the
 * chosen chart into the caller's PlaySong. The remaining methods turn a slot's values into sprite
 * names and text.
 */
#include "app/start/chart_chooser.h"

#include <array>

#include "engine/text/number_format.h"

namespace app {

std::vector<ChartChooser::Slot> ChartChooser::Choose(const DB::Song& song, const BestScores& best,
                                                     Data::PlaySong& current) {
    std::vector<Slot> slots;
    if (!song.Levels) return slots;
    for (DB::Song::STEP step : {DB::Song::STEP::Single, DB::Song::STEP::Double}) {
        const std::vector<std::int32_t>* levels = song.Levels->Find(step);
        if (!levels) continue;
        const int kind = static_cast<int>(step);
        for (const std::int32_t level : *levels) {
            const int index = static_cast<int>(slots.size());
            slots.push_back({index, BestGrade(best, song.ID, kind, level), kind, level});
            // Each slot up to the remembered position overwrites the choice, so the last write
            // stands. With four charts, position 2 ends on the third and position 9 on the fourth;
            // a negative position changes nothing. LevelListIndex itself is left alone.
            if (current.LevelListIndex >= index) {
                current.Type = kind;
                current.Level = level;
            }
        }
    }
    return slots;
}

int ChartChooser::BestGrade(const BestScores& best, const std::string& song, int step, int level) {
    auto it = best.find(song);
    if (it == best.end()) return 0;
    const online::MyBestScore::LevelMap* levels = it->second.InfoList.Find(static_cast<DB::Song::STEP>(step));
    if (!levels) return 0;
    // Records are matched by StepLevel, not by the map's key, and the first match is returned.
    for (const auto& [key, item] : *levels)
        if (item.StepLevel == level) return item.Grade;
    return 0;
}

std::string ChartChooser::GradeSprite(int grade) {
    static constexpr std::array<const char*, 10> names{"score_f",  "score_d",   "score_c", "score_b",  "score_a",
                                                       "score_aa", "score_aaa", "score_s", "score_ss", "score_sss"};
    // Also catches the 0 that BestGrade returns for an unplayed chart, and keeps the index below
    // within 0 to 9.
    if (grade < 1 || grade > 10) return "score_new";
    return names[static_cast<size_t>(grade - 1)];
}

std::string ChartChooser::BallSprite(int step, bool selected) {
    std::string name = step == static_cast<int>(DB::Song::STEP::Double) ? "stepball_green" : "stepball_red";
    return selected ? name + "_select" : name;
}

std::string ChartChooser::LevelText(int level) { return engine::FormatNumber(level, "00"); }

}  // namespace app
