/*
 * Runs the attendance board from its first frame to the step after it. Awake collects the day
 * items, and Start reads the stored day and fills the board. Either the board's animation or the
 * timer in Update then calls SetDailCheckItem, which marks the days once. The preference store
 * links this board with SceneMgr::ChangeScene: the mark written here under "ShowDailyCheckDay" is
 * compared there with "DailyCheckDay" to decide whether the board is shown at all.
 */
#include "app/attend/monthly_check.h"

#include "app/attend/attendance_board.h"
#include "app/attend/daily_check.h"
#include "app/attend/daily_check_item.h"
#include "app/frame/scene_mgr.h"
#include "app/popup/ui_reward_popup.h"
#include "base/preference_store.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "online/game/game_mgr.h"
#include "stage/sound_mgr.h"
#include "stage/stage_services.h"

namespace app {
namespace {

// The scene manager's store comes first because ChangeScene reads the hide mark from that same
// store. The result can be null, so callers check it.
base::PreferenceStore* Store() {
    if (auto* scenes = SceneMgr::Ins()) return scenes->Preferences();
    auto* game = online::GameMgr::Ins();
    return game ? game->preferenceStore() : nullptr;
}

}  // namespace

void MonthlyCheck::Awake() {
    SetIns(this);
    DayList_.clear();
    if (days)
        for (const auto& child : days->children())
            if (auto* item = child->GetComponent<DailyCheckItem>()) DayList_.push_back(item);
    // A wrong count is only logged; the later loops run over whatever items were found.
    if (DayList_.size() != AttendanceBoard::kDays)
        engine::LogError("MonthlyCheck: the board has " + std::to_string(DayList_.size()) + " days, not 21");
    if (auto* t = toggle ? toggle->GetComponent<engine::Toggle>() : nullptr) {
        toggleChange_ = engine::ScopedConnection(t->on_change.Connect(liveness_.Guard([this](bool on) { OnChangeToggle(on); })));
        // The keyboard presses the toggle through a button beside it (a tap reaches the toggle itself).
        if (auto* key = toggle->GetComponent<engine::Button>())
            toggleKey_ = engine::ScopedConnection(key->on_click.Connect(liveness_.Guard([t] { t->set_value(!t->value()); })));
    }
}

void MonthlyCheck::OnDestroy() {
    toggleChange_ = {};
    toggleKey_ = {};
    ClearIns(this);
}

void MonthlyCheck::Start() {
    // Base time for markAfter: with the default 0.6, a start at 10.0 marks the days in the first
    // frame at or after 10.6.
    startedAt_ = clocks().time;
    MonthlyInfoSet();
}

void MonthlyCheck::MonthlyInfoSet() {
    base::PreferenceStore* store = Store();
    // Must be read before OnChangeToggle below, which builds the stored mark from dayOfYear_.
    dayOfYear_ = store ? store->GetInt("DailyCheckDay", 0) : 0;
    // The board shows once a day: showing it hides it for the rest of the day, which the toggle (on as
    // the board opens) undoes when switched off.
    if (auto* t = toggle ? toggle->GetComponent<engine::Toggle>() : nullptr) t->SetValueWithoutNotify(true);
    // Called by hand because the toggle was set without notifying; otherwise the mark would not be
    // written on opening.
    OnChangeToggle(true);
    auto* game = online::GameMgr::Ins();
    const int today = game ? game->MyInfo.Attendance() : 1;
    if (auto* label = countLabel ? countLabel->GetComponent<engine::Label>() : nullptr)
        label->set_text(AttendanceBoard::CountText(today));
    // Days count from 1: slot 0 is day 1 and slot 20 is day 21.
    for (std::size_t i = 0; i < DayList_.size(); ++i) DayList_[i]->Set(static_cast<int>(i) + 1);
    if (rewardPopup && game && !game->RewardInfo.empty()) rewardPopup->Open(game->RewardInfo);
}

void MonthlyCheck::Update() {
    // A board without its own animation marks the days a moment after it starts.
    if (!marked_ && !GetComponent<engine::Animator>() && clocks().time - startedAt_ >= markAfter) SetDailCheckItem();
}

void MonthlyCheck::SetDailCheckItem() {
    // Both the animation and Update can lead here; the flag keeps the triggers and the sound to
    // one run.
    if (marked_) return;
    marked_ = true;
    auto* game = online::GameMgr::Ins();
    const int today = game ? game->MyInfo.Attendance() : 1;
    for (DailyCheckItem* item : DayList_)
        if (AttendanceBoard::Marked(item->Index, today)) item->SetTrigger("Get");
    if (auto* sound = stage::SoundMgr::Ins())
        if (auto* services = stage::StageServices::Ins())
            if (auto clip = services->LoadClip(checkSoundBundle, checkSound)) sound->PlayNEffectSound(clip);
    if (auto* scene = DailyCheck::Ins()) scene->ShowNext();
}

void MonthlyCheck::OnChangeToggle(bool on) {
    if (base::PreferenceStore* store = Store()) store->SetInt("ShowDailyCheckDay", AttendanceBoard::HideMark(on, dayOfYear_));
}

void MonthlyCheck::OnClick_Next() {
    if (next_) return;
    next_ = true;
    // Pending rewards left in the list would be handed to the popup again by the next
    // MonthlyInfoSet.
    if (auto* game = online::GameMgr::Ins()) game->RewardInfo.clear();
    gameObject().SetActive(false);
    if (auto* scenes = SceneMgr::Ins()) scenes->Next();
    else engine::LogError("MonthlyCheck: no scene manager to go on with");
}

}  // namespace app
