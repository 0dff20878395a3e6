// The chart chooser's rules: the song's charts as buttons (single charts, then double, each in the
// song table's order), the chart chosen by the remembered list position (or the last chart when the
// song has fewer), the best grade of each, the button sprites and whether the row scrolls.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "chart/play_song.h"
#include "content/song.h"
#include "online/game/my_best_score.h"

namespace app {

class ChartChooser {
public:
    static constexpr int kVisible = 5;  // buttons in view; more make the row scroll

    struct Slot {
        int index = 0;
        int grade = 0;
        int step = 0;   // DB::Song::STEP
        int level = 0;  // 0: a button without a chart
    };
    using BestScores = std::map<std::string, online::MyBestScore>;

    // One slot per chart; sets current.Type and current.Level to the chart at current.LevelListIndex,
    // or to the last chart when there are fewer (and leaves them when the song has none).
    static std::vector<Slot> Choose(const DB::Song& song, const BestScores& best, Data::PlaySong& current);
    // The best grade of a chart from the player's records; 0 without a record or a matching level.
    static int BestGrade(const BestScores& best, const std::string& song, int step, int level);
    // "score_f" ... "score_sss" for grades 1-10, "score_new" for anything else.
    static std::string GradeSprite(int grade);
    // "stepball_red" / "stepball_green" (single / double), "_select" when pressed.
    static std::string BallSprite(int step, bool selected);
    // The level in two digits ("07").
    static std::string LevelText(int level);
    static bool Scrolls(int charts) { return charts > kVisible; }
    static bool IsSelected(const Slot& slot, const Data::PlaySong& current) {
        return slot.level != 0 && current.Type == slot.step && current.Level == slot.level;
    }
};

}  // namespace app
