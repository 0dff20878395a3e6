// UIRewardPopup: the shared popup that shows a granted reward (goods with their count, or a song with
// its picture and title), one at a time or a whole pending list as a chain played from its last entry.
// Its close control works 2 s after a reward shows; a close always hides the popup 1.5 s (real time)
// later, unless the close action shows the next reward of a chain first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/asset_bundle.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/liveness.h"
#include "engine/core/routine_runner.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"
#include "online/game/player_records.h"

namespace app {

class UIRewardPopup : public engine::Component {
public:
    using OnClose = std::function<void()>;
    static constexpr double kCloseDelaySeconds = 2.0;
    static constexpr double kHideSeconds = 1.5;

    // The goods sprite of a reward kind (DB::REWARD_TYPE); "" for kinds without one.
    static std::string GoodsIcon(int mainType);
    // The string-table keys of the goods and the song texts of a show type.
    static std::string CountKey(int showType);
    static std::string MusicKey(int showType);

    // One reward; the show type stays that of the reward shown before.
    void Open(int mainType, const std::string& subType, int value, OnClose onClose);
    // One reward with its own show type.
    void Open(const online::RewardInfo& reward, OnClose onClose);
    // The list as a chain: its last entry first, each close showing the one before it.
    void Open(std::vector<online::RewardInfo> list);
    // False when the popup is hidden. Runs the close action only once the close time has passed.
    bool Close();
    void OnClick_Cancel() { Close(); }
    bool IsShown() const;
    const online::RewardInfo& rewardInfo() const { return rewardInfo_; }
    // The text shown (for the tests and the log).
    std::string CountText() const;

    engine::GameObject* icon = nullptr;         // SpriteRenderer: the goods sprite
    engine::GameObject* icon_Music = nullptr;   // SpriteRenderer: the song picture
    engine::GameObject* count = nullptr;        // Label
    engine::GameObject* itemAni = nullptr;      // TweenScale of the item
    engine::GameObject* bgAni = nullptr;        // TweenHeight of the background
    engine::GameObject* closeButton = nullptr;  // Button bound to OnClick_Cancel
    // The song-unlock popup of the song screen (set by that screen), hidden together with this one.
    engine::GameObject* UnlockPopupBG = nullptr;
    engine::SharedClip bgmBG = nullptr;  // played once per reward shown

    void Start() override;
    void OnDestroy() override;

    static void DescribeFields(engine::FieldList<UIRewardPopup>& f) {
        f.Add("icon", &UIRewardPopup::icon);
        f.Add("icon_Music", &UIRewardPopup::icon_Music);
        f.Add("count", &UIRewardPopup::count);
        f.Add("itemAni", &UIRewardPopup::itemAni);
        f.Add("bgAni", &UIRewardPopup::bgAni);
        f.Add("closeButton", &UIRewardPopup::closeButton);
        f.Method("OnClick_Cancel", &UIRewardPopup::OnClick_Cancel);
    }

private:
    void Set();
    void OpenChain();
    void ShowPicture(const std::string& songIndex, const content::Bundle& bundle);
    void SetText(const std::string& text);
    engine::Routine HideLater();
    void Hide();

    online::RewardInfo rewardInfo_;
    double closeTime_ = 0;
    OnClose onClose_;
    std::vector<online::RewardInfo> RewardList;
    int RewardCount = 0;
    engine::RoutineHandle hide_;
    engine::ScopedConnection closeClick_;
    engine::Liveness liveness_;
};

}  // namespace app
