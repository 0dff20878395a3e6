// The quest screen: tabs, claims and their answers.
#include "app/quest/quest_main.h"

#include <string>

#include "app/quest/quest_scroll_item.h"
#include "app/quest/scroll_main.h"
#include "engine/codec/json_record.h"
#include "engine/core/log.h"
#include "engine/input/input_state.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/focus_group.h"
#include "online/game/game_mgr.h"
#include "online/protocol/request_records.h"
#include "online/web/common_error.h"
#include "online/web/web_manager.h"
#include "stage/sound_mgr.h"

namespace app {
namespace {

using Data::PROTOCOLDATA;

// Gives null both for an unset object and for one that carries no Button.
engine::Button* ButtonOf(engine::GameObject* object) { return object ? object->GetComponent<engine::Button>() : nullptr; }

}  // namespace

void QuestMain::Awake() {
    UIBasePopup::Awake();
    SetIns(this);
    // Tabs, dots and views share one index, the integer value of KIND: 0 daily, 1 weekly, 2
    // achievement. ShowTabs, ShowRedDots and view() rely on this order, so a new tab has to be
    // added to all three arrays at the same place.
    tabs_ = {dailyTab, weeklyTab, achievementTab};
    dots_ = {dailyDot, weeklyDot, achievementDot};
    const std::array<engine::GameObject*, 3> views{dailyView, weeklyView, achievementView};
    for (int k = 0; k < 3; ++k) {
        // A tab without a ScrollMain keeps a null entry and is only logged; the rest of the class
        // tests a view for null before using it.
        views_[k] = views[k] ? views[k]->GetComponent<ScrollMain>() : nullptr;
        // The kind of each view is the tab it stands under.
        if (views_[k]) views_[k]->kind = static_cast<KIND>(k);
        else engine::LogError("QuestMain: tab " + std::to_string(k) + " has no view (ScrollMain)");
    }
    keys_ = gameObject().GetComponent<engine::UiFocusGroup>();
}

void QuestMain::Start() {
    // Connects a click to a member function and skips an object that has no Button. The lambda
    // captures this, so the connection is kept in connections_, which OnDestroy clears.
    auto connect = [this](engine::GameObject* object, void (QuestMain::*method)()) {
        if (auto* button = ButtonOf(object))
            connections_.emplace_back(button->on_click.Connect([this, method] { (this->*method)(); }));
    };
    connect(dailyTab, &QuestMain::OnClick_DailyTab);
    connect(weeklyTab, &QuestMain::OnClick_WeeklyTab);
    connect(achievementTab, &QuestMain::OnClick_AchievementTab);
    connect(closeButton, &QuestMain::OnClick_Close);
    if (auto* game = online::GameMgr::Ins())
        connections_.emplace_back(game->updateRedDot.Connect([this] { ShowRedDots(); }));
    // The focus order: every claim button of the three views (the hidden views' are passed over), then
    // the close button, which is also the back key's.
    for (ScrollMain* v : views_) {
        if (!v) continue;
        // Each view is built before its claim buttons are collected, and before the SelectTab at
        // the end of Start redraws one of them.
        v->Build();
        if (keys_)
            for (engine::Button* b : v->claimButtons()) keys_->AddButton(b);
    }
    if (keys_) {
        keys_->AddButton(ButtonOf(closeButton));
        keys_->set_cancel_button(ButtonOf(closeButton));
    }
    // From here on Open may select a tab itself. An Open that came before Start has only set
    // current_, and the next line draws that tab.
    started_ = true;
    SelectTab(current_);
}

void QuestMain::OnDestroy() {
    ClearIns(this);
    connections_.clear();
    UIBasePopup::OnDestroy();
}

void QuestMain::Open(bool reopen) {
    UIBasePopup::Open(reopen);
    // Before Start the views are not built yet, so nothing may be redrawn here.
    if (started_) SelectTab(KIND::Daily);
    else current_ = KIND::Daily;  // Start shows it
}

// current_ changes first because both ShowTabs and Redraw compare against it. The view is made
// active before its rows are reset.
void QuestMain::SelectTab(KIND kind) {
    current_ = kind;
    ShowTabs();
    Redraw(kind);
    ShowRedDots();
}

void QuestMain::ShowTabs() {
    for (int k = 0; k < 3; ++k) {
        const bool open = k == static_cast<int>(current_);
        if (views_[k]) views_[k]->gameObject().SetActive(open);
        if (auto* b = ButtonOf(tabs_[k])) b->SetForcedPressed(open);
    }
}

void QuestMain::ShowRedDots() {
    auto* game = online::GameMgr::Ins();
    for (int k = 0; k < 3; ++k) {
        if (!dots_[k]) continue;
        // Without a game state the count is 0, which hides the dot.
        const int count = game ? game->QuestRedDotCount[k] : 0;
        dots_[k]->SetActive(count > 0);
        if (engine::GameObject* text = dots_[k]->Find("Count"))
            if (auto* label = text->GetComponent<engine::Label>()) label->set_text(std::to_string(count));
    }
}

// Only a redraw of the open tab asks for the focus to move. When a claim's answer redraws a tab
// the player has left, the focus stays where it is. The move itself waits for LateUpdate.
void QuestMain::Redraw(KIND kind) {
    if (ScrollMain* v = view(kind)) v->ResetUI();
    if (kind == current_) focusFirst_ = true;
}

void QuestMain::Update() {
    if (!keys_ || !keys_->HasKeys()) return;
    const engine::InputState& in = input();
    const int at = static_cast<int>(current_);
    // The tabs do not wrap: from weekly (1) Left gives 0 and Right gives 2, while Left at 0 and
    // Right at 2 change nothing. If both are pressed on the weekly tab, Left wins.
    if (in.KeyPressed(engine::kKeyLeft) && at > 0) SelectTab(static_cast<KIND>(at - 1));
    else if (in.KeyPressed(engine::kKeyRight) && at < 2) SelectTab(static_cast<KIND>(at + 1));
}

void QuestMain::LateUpdate() {
    if (!focusFirst_ || !keys_) return;
    // After the rows come back from a redraw: the first claim of the tab, else the close button.
    ScrollMain* v = view(current_);
    // While the first row is still inactive the request stays set and is tried again on the next
    // frame. A tab without rows does not wait and goes on to the close button.
    if (v && !v->rows().empty() && !v->rows().front()->gameObject().activeSelf()) return;
    focusFirst_ = false;
    engine::Button* first = v ? v->firstClaimable() : nullptr;
    keys_->Focus(first ? first : ButtonOf(closeButton));
}

bool QuestMain::OnClick_Receive(KIND kind, int family, int questIndex) {
    // Returning false here or below tells the row that no answer will come, so it enables its
    // button again.
    if (isSendReceive_) return false;
    auto* web = online::WebManager::Ins();
    if (!web) {
        engine::LogError("QuestMain: no web manager for complete_quest.php");
        return false;
    }
    // Set only once the claim is certain to be handed to the web manager, and before Send.
    // ReceivePK is the one place that lowers it.
    isSendReceive_ = true;
    if (effConfirm)
        if (auto* sound = stage::SoundMgr::Ins()) sound->PlayEffectSound(effConfirm, false, 0);
    Data::SendQuestReward body;
    body.Kind = static_cast<int>(kind);
    body.Family = family;
    body.Quest = questIndex;
    // The callback captures this, so it is wrapped by liveness_ instead of being passed bare.
    web->Send(online::WebManager::MakePacket(PROTOCOLDATA::COMPLETE_QUEST, engine::WriteRecord(body)), "complete_quest.php",
              liveness_.Guard([this](const Data::RecvPacket& p) { ReceivePK(p); }), true);
    return true;
}

void QuestMain::ReceivePK(const Data::RecvPacket& packet) {
    // Lowered before the answer is looked at, so every kind of answer, errors included, allows the
    // next claim.
    isSendReceive_ = false;
    switch (packet.eDType) {
    case PROTOCOLDATA::COMPLETE_QUEST: ReceiveQuestReward(packet); break;
    case PROTOCOLDATA::ERROR:
        online::ShowCommonError(packet);
        // The progress is unchanged: the row shows its claim again when it is still claimable.
        Redraw(current_);
        break;
    default:
        // An unexpected kind still needs the redraw: the pressed button was disabled, and SetUI on
        // its row decides again whether it is enabled.
        engine::LogError("QuestMain: an answer of kind " + std::to_string(static_cast<int>(packet.eDType)));
        Redraw(current_);
        break;
    }
}

void QuestMain::ReceiveQuestReward(const Data::RecvPacket& packet) {
    const auto answer = engine::ReadRecord<Data::ReceiveQuestReward>(packet.strJson);
    auto* game = online::GameMgr::Ins();
    // The kind is checked before the cast because view() uses it as an index without a test of its
    // own: a 3 would read past the end of views_.
    if (!answer || !game || answer->Kind < 0 || answer->Kind > 2) {
        engine::LogError("QuestMain: an unreadable quest answer");
        Redraw(current_);
        return;
    }
    const auto kind = static_cast<KIND>(answer->Kind);
    // All changes to the game state come before the redraw, since the rows read their progress
    // from GameMgr when they are drawn.
    game->ClearQuestRedDot(answer->Kind);
    game->SetUpdateQeustInfo(DB::Quest::TYPE::QuestClear, 1);
    game->SetMyQuest(kind, answer->Family, answer->Quest, answer->Amount);
    // Emptied before the new reward is set, so that rewards held from earlier are not shown again
    // with this one.
    game->RewardInfo.clear();
    game->SetReward(answer->RMainType, answer->RSubType, answer->Value, true, -1);
    if (openRewardPopup) openRewardPopup();
    // This is the tab named by the answer, which need not be the open one.
    Redraw(kind);
    // A claim counts the quest-clear quests of every kind: the other tabs are redrawn when shown.
}

}  // namespace app
