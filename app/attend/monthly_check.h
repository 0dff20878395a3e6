// MonthlyCheck: the attendance board. As it starts it reads the day the server last checked, shows
// the count, fills its 21 days from the tables and plays the pending rewards as a chain; its animation
// calls SetDailCheckItem at the marking point (each day reached gets "Get", the check sound plays, the
// scene's Next shows). The hide-today toggle stores the board's day under "ShowDailyCheckDay" while
// on; Next clears the pending rewards and goes on to the song list.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/liveness.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class DailyCheckItem;
class UIRewardPopup;

class MonthlyCheck final : public engine::Component, public engine::SingleInstance<MonthlyCheck> {
public:
    engine::GameObject* days = nullptr;        // the 21 DailyCheckItems under it, in board order
    engine::GameObject* countLabel = nullptr;  // Label
    engine::GameObject* toggle = nullptr;      // Toggle: hide for today
    std::string SongIcon = "icon_check_song";  // sprite of a song reward's day
    std::string checkSoundBundle = "ui";
    std::string checkSound = "button_click";
    // Seconds after the start at which the days are marked when the board has no animator to call it.
    float markAfter = 0.6f;

    // Where the reward popup is made; set by the scene before the board starts (null: no popups).
    UIRewardPopup* rewardPopup = nullptr;

    void MonthlyInfoSet();
    void SetDailCheckItem();
    void OnChangeToggle(bool on);
    void OnClick_Next();

    const std::vector<DailyCheckItem*>& DayList() const { return DayList_; }
    int dayOfYear() const { return dayOfYear_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<MonthlyCheck>& f) {
        f.Add("days", &MonthlyCheck::days);
        f.Add("countLabel", &MonthlyCheck::countLabel);
        f.Add("toggle", &MonthlyCheck::toggle);
        f.Add("SongIcon", &MonthlyCheck::SongIcon);
        f.Add("checkSoundBundle", &MonthlyCheck::checkSoundBundle);
        f.Add("checkSound", &MonthlyCheck::checkSound);
        f.Add("markAfter", &MonthlyCheck::markAfter);
        f.Method("SetDailCheckItem", &MonthlyCheck::SetDailCheckItem);
        f.Method("OnClick_Next", &MonthlyCheck::OnClick_Next);
    }

private:
    std::vector<DailyCheckItem*> DayList_;
    int dayOfYear_ = 0;
    bool marked_ = false;
    bool next_ = false;
    double startedAt_ = 0;
    engine::ScopedConnection toggleChange_, toggleKey_;
    engine::Liveness liveness_;
};

}  // namespace app
