// The result scene's controller and its sequence.
#include "app/result/game_result_main.h"

#include "app/popup/ui_reward_info.h"
#include "app/result/result_popup.h"
#include "app/result/result_reward_popup.h"
#include "app/result/ui_grade_animation_ef.h"
#include "app/result/ui_level_up_popup.h"
#include "app/result/result_popup_value.h"
#include "app/result/result_texts.h"
#include "app/result/ui_next_button.h"
#include "app/result/timing_report.h"
#include "app/result/ui_result_info.h"
#include "app/result/ui_timing_report.h"
#include "content/db_mgr.h"
#include "content/reward_type.h"
#include "engine/codec/json_record.h"
#include "engine/core/log.h"
#include "engine/render/label.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/text/number_format.h"
#include "engine/text/text_format.h"
#include "engine/ui/button.h"
#include "online/game/game_mgr.h"
#include "online/web/web_manager.h"
#include "stage/sound_mgr.h"
#include "stage/stage_services.h"

namespace app {
namespace {

using Data::PROTOCOLDATA;

// Takes null, so a scene object that was not assigned is passed over by the callers below.
void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// A slot's icon for a reward kind ("" leaves it as it is).
std::string SlotIcon(int kind) {
    // Exp and Music have no case and give "", as does a number outside the enum; FillSlot then
    // hides the icon and centres the text.
    switch (static_cast<DB::REWARD_TYPE>(kind)) {
    case DB::REWARD_TYPE::GoldShoes: return "money_icon_goldshoes";
    case DB::REWARD_TYPE::Shoes: return "money_icon_shoes";
    case DB::REWARD_TYPE::RainbowShoes: return "money_icon_RBshoes";
    case DB::REWARD_TYPE::PP: return "money_icon_pp";
    default: return "";
    }
}

// A reward slot: a UIRewardInfo, or else an "Icon" sprite and a "Value" label ("EXP +120", "+30", a dropped
// song's title).
void FillSlot(engine::GameObject* slot, int kind, const std::string& subType, int value) {
    if (!slot) return;
    if (auto* info = slot->GetComponent<UIRewardInfo>()) {
        info->Set(static_cast<DB::REWARD_TYPE>(kind), subType, value);
        return;
    }
    // A plain slot: an "Icon" sprite and a "Value" label.
    std::string text = "+" + engine::FormatNumber(value, "###,##0");
    // An Exp value of 1200 becomes "EXP +1,200"; other kinds without a case of their own here keep
    // the bare "+1,200".
    if (kind == static_cast<int>(DB::REWARD_TYPE::Exp)) text = "EXP " + text;
    if (kind == static_cast<int>(DB::REWARD_TYPE::Music)) {
        // For a song the amount is dropped: the title replaces the whole text, or the raw subType
        // when the table does not know it.
        const DB::Song* song = content::DBMgr::Ins().SongTable.Find(subType);
        const auto* game = online::GameMgr::Ins();
        text = song ? song->GetTitle(game && game->IsKorean()) : subType;
    }
    const std::string iconName = SlotIcon(kind);
    // This value is the label's object and hides the int parameter of the same name, which is why
    // the text is put together before this point.
    if (auto* value = slot->Find("Value")) {
        if (auto* label = value->GetComponent<engine::Label>()) label->set_text(text);
        // Without an icon the text takes the middle of the slot.
        engine::Vec3 p = value->transform().localPosition();
        p.x = iconName.empty() ? 0.0f : 24.0f;
        value->transform().set_localPosition(p);
    }
    auto* icon = slot->Find("Icon");
    if (auto* sprite = icon ? icon->GetComponent<engine::SpriteRenderer>() : nullptr) {
        icon->SetActive(!iconName.empty());
        if (!iconName.empty()) sprite->set_sprite(iconName);
    }
}

}  // namespace

void GameResultMain::Awake() { SetIns(this); }

void GameResultMain::OnDestroy() {
    ClearIns(this);
    // The timer's callback holds a bare this, so the wait is ended together with the object.
    gradeWait_.Cancel();
}

// Builds the scene's fixed parts and then sets off the sequence. The panel, the next button and
// the chip have to exist before the last two calls: PlaceParents positions the chip and NextStep
// may use the panel at once.
void GameResultMain::Start() {
    auto* game = online::GameMgr::Ins();
    auto* services = stage::StageServices::Ins();
    // The scene keeps the orientation of the play it follows: both of its kind are allowed.
    if (services) services->SetPortraitOrientation(game && game->PlaySettingInfo.IsPortraitMode());
    // Everything shown by a later step starts hidden; the slots come back in ShowSlots, the grade
    // objects in RunGrade.
    for (auto* slot : {rewardSlot0, rewardSlot1, dropSlot0, dropSlot1, gradeSprite, effGradeS, effGradeA})
        SetActive(slot, false);
    if (auto* sound = stage::SoundMgr::Ins(); sound && services && !music.empty())
        if (auto clip = services->LoadClip(musicBundle, music)) sound->PlayMusicSound(clip);

    engine::GameObject* right = rightParent ? rightParent : &gameObject();
    if (engine::GameObject* made = Make("result", "Next", right)) {
        // Stays hidden until ShowNext, the last step of the sequence.
        made->SetActive(false);
        next_ = made->GetComponent<UINextButton>();
        timingChip_ = made->Find("Timing");
    }
    if (engine::GameObject* made = Make("result", "ResultBG", right)) {
        made->SetActive(true);
        resultInfo_ = made->GetComponentInChildren<UIResultInfo>(true);
    }
    // This is how the count-up step ends: UpdateStep starts the panel with SetAction, and the
    // panel's onNext moves the sequence on.
    if (resultInfo_) resultInfo_->onNext = liveness_.Guard([this] { NextStep(); });
    else engine::LogError("GameResultMain: no result panel (result/ResultBG with UIResultInfo)");
    PlaceParents();
    NextStep();
}

// Called every frame so that a turned or resized screen is laid out anew; PlaceParents returns
// early while the size is unchanged.
void GameResultMain::Update() { PlaceParents(); }

// A missing factory and a factory that returns null end the same way, logged and null, so callers
// only have to check the result.
engine::GameObject* GameResultMain::Make(const std::string& bundle, const std::string& asset, engine::GameObject* parent) {
    engine::GameObject* made = instantiate ? instantiate(bundle, asset, parent) : nullptr;
    if (!made) engine::LogError("GameResultMain: no " + asset + " (bundle \"" + bundle + "\")");
    return made;
}

// Leaves the current step and enters the one ResultSteps names. The slots belong to the step being
// left, so they are filled before currentStep_ changes. When Next returns the same step nothing is
// run again, so a surplus call at the end has no effect.
void GameResultMain::NextStep() {
    auto* game = online::GameMgr::Ins();
    // Without a game manager a default answer is used, so the sequence can still be walked.
    const Data::ReceiveResult answer = game ? game->ReceiveResultData : Data::ReceiveResult{};
    const STEP from = currentStep_;
    if (ResultSteps::ShowsRewardSlotsOnLeave(from)) ShowSlots(false);
    if (ResultSteps::ShowsDropSlotsOnLeave(from, answer)) ShowSlots(true);
    currentStep_ = ResultSteps::Next(from, answer);
    engine::LogInfo("!!! GameResult NextStep : " + std::to_string(static_cast<int>(currentStep_)));
    if (currentStep_ != from) UpdateStep();
}

// Each step in the middle of the sequence must lead to a later NextStep: the count-up through
// onNext, a popup through onClose, the grade through its effect or timer. A step that cannot start
// calls NextStep at once, nested inside this call. NextBtn and None call nothing further.
void GameResultMain::UpdateStep() {
    auto* game = online::GameMgr::Ins();
    switch (currentStep_) {
    case STEP::Count:
        if (resultInfo_) resultInfo_->SetAction();
        else NextStep();
        break;
    case STEP::MyBestScore: ShowPopup(Popup(myBest_, "MyBestScorePopup"), false, 0); break;
    case STEP::WorldBestScore: ShowPopup(Popup(worldBest_, "WorldBestScorePopup"), false, 0); break;
    case STEP::GRADE: RunGrade(); break;
    case STEP::SSSReward: ShowPopup(Popup(sssReward_, "SSSRewardPopup"), false, 0); break;
    case STEP::Reward: ShowPopup(Popup(reward_, "RewardPopup"), true, 0); break;
    case STEP::AddReward: ShowPopup(Popup(addReward_, "AddRewardPopup"), true, 1); break;
    case STEP::LevelUp: {
        // Without a popup this call has already moved the sequence on when it returns, so the code
        // after it must not rely on currentStep_ still being LevelUp. The event is sent in either
        // case.
        ShowPopup(Popup(levelUp_, "LevelUpPopup"), true, game ? game->MyInfo.Level : 1);
        // The reward of the level-up event: the sequence does not wait for it.
        if (auto* web = online::WebManager::Ins())
            web->Send(online::WebManager::MakePacket(PROTOCOLDATA::EVENT, online::WebManager::MakeEventDataToJson(2)),
                      "event_tool_reward_levelup.php",
                      liveness_.Guard([this](const Data::RecvPacket& p) { ReceivePK(p); }), true);
        else
            engine::LogError("GameResultMain: no web manager for the level-up event");
        break;
    }
    case STEP::NextBtn: ShowNext(); break;
    case STEP::None: break;
    }
}

// slot is a reference to one of the popup members, so a popup that was found is kept there and
// reused. After a failure the member stays null and the next call tries again.
ResultPopup* GameResultMain::Popup(ResultPopup*& slot, const char* asset) {
    if (slot) return slot;
    engine::GameObject* made = Make("result", asset, centerParent ? centerParent : &gameObject());
    if (!made) return nullptr;
    // Made hidden, so that nothing is seen before ShowPopup has set the value and the close
    // action.
    made->SetActive(false);
    slot = made->GetComponentInChildren<ResultPopup>(true);
    if (!slot) engine::LogError(std::string("GameResultMain: result/") + asset + " has no ResultPopup");
    return slot;
}

void GameResultMain::ShowPopup(ResultPopup* popup, bool hasValue, int value) {
    if (!popup) {
        // A popup that cannot be had must not hold the sequence.
        NextStep();
        return;
    }
    if (hasValue) {
        // The value goes to the first class that fits. A popup of none of the three is logged but
        // still shown, so its close can carry the sequence on.
        if (auto* reward = dynamic_cast<ResultRewardPopup*>(popup)) reward->Set(value);
        else if (auto* levelUp = dynamic_cast<UILevelUPPopup*>(popup)) levelUp->Set(value);
        else if (auto* other = dynamic_cast<ResultPopupValue*>(popup)) other->Set(value);
        else engine::LogError("GameResultMain: the popup takes no value");
    }
    // Set before Show, so that a close arriving during Show is not lost.
    popup->onClose = liveness_.Guard([this] { NextStep(); });
    popup->Show();
}

// Shows the grade sprite, at most one of the two scene effects and the bundle's effect, then waits
// for whichever comes first, the effect's end or the timer; both arrive in OnGradeEffectEnd.
void GameResultMain::RunGrade() {
    auto* game = online::GameMgr::Ins();
    const int grade = game ? game->ReceiveResultData.Grade : 0;
    if (gradeSprite) {
        gradeSprite->SetActive(true);
        if (auto* sprite = gradeSprite->GetComponent<engine::SpriteRenderer>()) sprite->set_sprite(ResultTexts::GradeSprite(grade));
    }
    // Slot 0 lights the S object and slot 1 the A object; with another value both stay off.
    const int slot = ResultTexts::GradeEffectSlot(grade);
    SetActive(effGradeS, slot == 0);
    SetActive(effGradeA, slot == 1);
    const std::string effect = ResultTexts::GradeEffect(grade);
    // The effect of an earlier run is hidden and let go, so that two are not seen at once.
    if (gradeEffect_) {
        gradeEffect_->SetActive(false);
        gradeEffect_ = nullptr;
    }
    gradeEffect_ = Make(effect, effect, gradeSprite ? gradeSprite : &gameObject());
    if (gradeEffect_) {
        // An effect without this component cannot report its end, and the timer alone then closes
        // the step. The action is set before the object is activated, so an end reported right
        // then is heard.
        if (auto* animation = gradeEffect_->GetComponentInChildren<UIGradeAnimationEF>(true))
            animation->onEnd = liveness_.Guard([this] { OnGradeEffectEnd(); });
        gradeEffect_->SetActive(true);
    }
    // Without an effect the grade stays alone a moment; an effect whose end never comes is waited for
    // only so long.
    const double wait = gradeEffect_ ? gradeEffectLimit : gradeWaitWithoutEffect;
    // With the default fields the wait is 6 seconds with an effect and 1 second without. An
    // earlier timer is cancelled first, so it cannot cut this grade short.
    gradeWait_.Cancel();
    gradeWait_ = Invoke(wait, [this] { OnGradeEffectEnd(); });
}

void GameResultMain::OnGradeEffectEnd() {
    // Only once per grade step: a late end event after the timer must not skip the next step.
    if (currentStep_ != STEP::GRADE) return;
    gradeWait_.Cancel();
    NextStep();
}

// Ends the sequence by showing the button; the chip and the report are extras that need judged
// taps from the last play.
void GameResultMain::ShowNext() {
    if (!next_) {
        engine::LogError("GameResultMain: no next button");
        return;
    }
    next_->gameObject().SetActive(true);
    auto* services = stage::StageServices::Ins();
    const stage::TimingErrors errors = services ? services->LastTapErrors() : stage::TimingErrors{};
    // A play without judged taps has nothing to report.
    if (errors.count == 0) return;
    // services is used below without a check of its own. This holds only as long as a default
    // TimingErrors has a count of 0, because a null services then returns above.
    if (timingChip_) {
        if (auto* text = timingChip_->Find("Text"))
            if (auto* label = text->GetComponent<engine::Label>())
                label->set_text(engine::FormatText(services->GetString("Result.Timing.Button"),
                                                   TimingReport::SignedMs(errors.mean)));
        timingChip_->SetActive(true);
        // The connection is kept in a member so that it lasts beyond this function. The chip opens
        // the report on demand; the call below opens it unasked when there is an offset to offer.
        if (auto* button = timingChip_->GetComponent<engine::Button>())
            timingChipClick_ = button->on_click.Connect([this] { OpenTimingReport(); });
    }
    if (TimingReport::OfferedOffset(errors)) OpenTimingReport();
}

// The report is made at the first call and reused later. Both the chip and ShowNext come through
// here, so the rule about the single offer is kept in one place.
UITimingReport* GameResultMain::OpenTimingReport() {
    auto* services = stage::StageServices::Ins();
    if (!services) return nullptr;
    if (!timingReport_) {
        engine::GameObject* made = Make("result", "TimingReport", timingParent ? timingParent : &gameObject());
        timingReport_ = made ? made->GetComponentInChildren<UITimingReport>(true) : nullptr;
        if (made && !timingReport_) engine::LogError("GameResultMain: result/TimingReport has no UITimingReport");
        if (!timingReport_) return nullptr;
    }
    // The offer is made once: opened again, the report only shows (an offset applied twice would
    // overshoot by as much).
    timingReport_->onClose = liveness_.Guard([this] { offerAnswered_ = true; });
    // A null play setting is what withholds the offer. The first showing passes the real one, and
    // once a close has set offerAnswered_ later showings pass null.
    timingReport_->Show(services->LastTapErrors(), offerAnswered_ ? nullptr : &services->PlaySetting());
    return timingReport_;
}

// Fills the two reward slots, or with drops set those drop slots that have a drop. Reward slots
// are shown even for 0, while a drop slot without a drop stays hidden as Start left it.
void GameResultMain::ShowSlots(bool drops) {
    auto* game = online::GameMgr::Ins();
    if (!game) return;
    const Data::ReceiveResult& a = game->ReceiveResultData;
    if (!drops) {
        FillSlot(rewardSlot0, static_cast<int>(DB::REWARD_TYPE::Exp), "", a.AddExp);
        FillSlot(rewardSlot1, static_cast<int>(DB::REWARD_TYPE::Shoes), "", a.AddShoes);
        SetActive(rewardSlot0, true);
        SetActive(rewardSlot1, true);
        return;
    }
    if (ResultSteps::HasDrop(0, a)) {
        FillSlot(dropSlot0, a.Drop1MainType, a.Drop1SubType, a.Drop1Value);
        SetActive(dropSlot0, true);
    }
    if (ResultSteps::HasDrop(1, a)) {
        FillSlot(dropSlot1, a.Drop2MainType, a.Drop2SubType, a.Drop2Value);
        SetActive(dropSlot1, true);
    }
}

// May arrive at any later step, since the sequence does not wait for it, so it leaves currentStep_
// alone. Answers of another kind or without a readable record are only logged.
void GameResultMain::ReceivePK(const Data::RecvPacket& packet) {
    if (packet.eDType != PROTOCOLDATA::EVENT) {
        engine::LogInfo("GameResultMain: the level-up event answered with kind " +
                        std::to_string(static_cast<int>(packet.eDType)));
        return;
    }
    auto reward = engine::ReadRecord<Data::ReceiveEventReward>(packet.strJson);
    if (!reward) {
        engine::LogError("GameResultMain: the level-up event answer is not a reward record");
        return;
    }
    // A main type of 0 or less means there is nothing to grant.
    if (reward->RewardMainType <= 0) return;
    if (auto* game = online::GameMgr::Ins())
        game->SetReward(reward->RewardMainType, "", reward->RewardValue, true, reward->EventType);
}

void GameResultMain::PlaceParents() {
    // The camera keeps 1080 units on the shorter side: landscape sets the grade left and the panel
    // right, portrait stacks them, grade on top.
    const engine::Vec2 screen = world().screen_size();
    // An unknown or unchanged size is skipped. placedFor_ starts at -1, -1, which no valid size
    // equals, so the first one is laid out without fail.
    if (screen.x <= 0 || screen.y <= 0 || (screen.x == placedFor_.x && screen.y == placedFor_.y)) return;
    placedFor_ = screen;
    const bool portrait = screen.y > screen.x;
    // A 1920 by 1080 screen gives a view of 1920 by 1080, with the left parent at x -520 and the
    // right at 460. Turned to 1080 by 1920, the left parent goes to y 580 and the right to -400. A
    // square screen counts as landscape.
    const float viewW = portrait ? 1080.0f : 1080.0f * screen.x / screen.y;
    const float viewH = portrait ? 1080.0f * screen.y / screen.x : 1080.0f;
    auto place = [](engine::GameObject* object, float x, float y) {
        if (!object) return;
        // Only x and y are replaced; z is kept so that the drawing depth does not change.
        const float z = object->transform().localPosition().z;
        object->transform().set_localPosition({x, y, z});
    };
    if (portrait) {
        place(leftParent, 0, viewH / 2 - 380);
        place(rightParent, 0, -viewH / 2 + 560);
    } else {
        place(leftParent, -viewW / 4 - 40, 0);
        place(rightParent, viewW / 4 - 20, 0);
    }
    // The timing chip keeps the top left corner, clear of the grade in either layout.
    if (timingChip_) {
        // The chip hangs under the next button and so moves with the right parent. It is therefore
        // placed in world coordinates and after the parents; on a 1920 by 1080 view it lands at
        // -765, 470.
        const engine::Vec3 at = timingChip_->transform().position();
        timingChip_->transform().set_position({-viewW / 2 + 195, viewH / 2 - 70, at.z});
    }
}

}  // namespace app
