// QuestMain: the quest screen (bundle "questpopup", template "QuestPopup"), a popup over the song
// screen with the daily, weekly and achievement tabs (one ScrollMain each). A claim sends
// COMPLETE_QUEST; its answer applies the family's new state to the game state, grants the reward and
// shows it through the song screen's reward popup chain, then redraws the answer's tab. One claim at a
// time: while one is out, further claims are ignored and the pressed button stays disabled.
//
// Keys: Left / Right change the tab, Up / Down move between the claim buttons, Enter claims the focused
// one, Escape closes the screen.
#pragma once

#include <array>
#include <functional>

#include "app/popup/ui_base_popup.h"
#include "content/quest.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/liveness.h"
#include "engine/core/signal.h"
#include "engine/core/single_instance.h"
#include "online/protocol/packets.h"

namespace engine {
class UiFocusGroup;
}

namespace app {

class ScrollMain;

class QuestMain final : public UIBasePopup, public engine::SingleInstance<QuestMain> {
public:
    using KIND = DB::Quest::KIND;

    // Shows the screen on the daily tab.
    void Open(bool reopen) override;
    void OnClick_DailyTab() { SelectTab(KIND::Daily); }
    void OnClick_WeeklyTab() { SelectTab(KIND::Weekly); }
    void OnClick_AchievementTab() { SelectTab(KIND::Achievement); }
    void OnClick_Close() { Close(); }
    // Sends the claim; false (nothing sent) while another claim is out or without a web manager.
    bool OnClick_Receive(KIND kind, int family, int questIndex);
    void ReceivePK(const Data::RecvPacket& packet);

    KIND currentTab() const { return current_; }
    bool isSendReceive() const { return isSendReceive_; }
    ScrollMain* view(KIND kind) const { return views_[static_cast<int>(kind)]; }

    // Shows the rewards the game state holds (the song screen's reward popup chain); set by the
    // screen that opens this one.
    std::function<void()> openRewardPopup;
    engine::SharedClip effConfirm = nullptr;  // played on a claim

    engine::GameObject* dailyTab = nullptr;  // Buttons, held pressed while their tab is open
    engine::GameObject* weeklyTab = nullptr;
    engine::GameObject* achievementTab = nullptr;
    engine::GameObject* dailyView = nullptr;  // ScrollMain
    engine::GameObject* weeklyView = nullptr;
    engine::GameObject* achievementView = nullptr;
    engine::GameObject* dailyDot = nullptr;  // red dots of the tabs, each with a Label child "Count"
    engine::GameObject* weeklyDot = nullptr;
    engine::GameObject* achievementDot = nullptr;
    engine::GameObject* closeButton = nullptr;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<QuestMain>& f) {
        f.Add("dailyTab", &QuestMain::dailyTab);
        f.Add("weeklyTab", &QuestMain::weeklyTab);
        f.Add("achievementTab", &QuestMain::achievementTab);
        f.Add("dailyView", &QuestMain::dailyView);
        f.Add("weeklyView", &QuestMain::weeklyView);
        f.Add("achievementView", &QuestMain::achievementView);
        f.Add("dailyDot", &QuestMain::dailyDot);
        f.Add("weeklyDot", &QuestMain::weeklyDot);
        f.Add("achievementDot", &QuestMain::achievementDot);
        f.Add("closeButton", &QuestMain::closeButton);
        f.Method("OnClick_DailyTab", &QuestMain::OnClick_DailyTab);
        f.Method("OnClick_WeeklyTab", &QuestMain::OnClick_WeeklyTab);
        f.Method("OnClick_AchievementTab", &QuestMain::OnClick_AchievementTab);
        f.Method("OnClick_Close", &QuestMain::OnClick_Close);
    }

private:
    void SelectTab(KIND kind);
    void ShowTabs();
    void ShowRedDots();
    void ReceiveQuestReward(const Data::RecvPacket& packet);
    void Redraw(KIND kind);

    std::array<ScrollMain*, 3> views_{};
    std::array<engine::GameObject*, 3> tabs_{};
    std::array<engine::GameObject*, 3> dots_{};
    KIND current_ = KIND::Daily;
    bool isSendReceive_ = false;
    bool focusFirst_ = false;  // after a tab change or a redraw, the focus goes to the first claim
    bool started_ = false;
    engine::UiFocusGroup* keys_ = nullptr;
    std::vector<engine::ScopedConnection> connections_;
    engine::Liveness liveness_;
};

}  // namespace app
