// The SSS reward popup.
#include "app/result/ui_sss_reward_popup.h"

#include "app/popup/ui_reward_info.h"
#include "app/result/result_popup_close.h"
#include "content/db_mgr.h"
#include "engine/scene/game_object.h"
#include "online/game/game_mgr.h"

namespace app {

// Splits a gold-shoe reward into one or two amounts and puts them in the popup's slots. Show
// gathers the inputs for Set, which gets the amounts from Items, arranges the slots for one or two
// and fills them before the base class shows the popup.
std::vector<int> UISSSRewardPopup::Items(int sssReward, int itemCount, const CheerTable& cheers) {
    const DB::Cheer* cheer = nullptr;
    if (itemCount > 0)
        if (const auto* group = cheers.Find(kSSSRewardCheerGroup)) cheer = group->Find(itemCount);
    // A total of 10 becomes 5 and 5. With no items used, or no matching group or entry, cheer is
    // null and the total stays whole.
    if (cheer && cheer->Effect_Value == 2) return {sssReward / 2, sssReward / 2};
    return {sssReward};
}

void UISSSRewardPopup::Set(int sssReward, int itemCount, const CheerTable& cheers) {
    const std::vector<int> items = Items(sssReward, itemCount, cheers);
    slots_.Arrange(item1, item2, items.size() > 1);
    engine::GameObject* objects[2] = {item1, item2};
    for (size_t i = 0; i < items.size(); ++i)
        if (auto* slot = objects[i] ? objects[i]->GetComponent<UIRewardInfo>() : nullptr)
            slot->Set(DB::REWARD_TYPE::GoldShoes, "", items[i]);
}

void UISSSRewardPopup::Show() {
    if (auto* game = online::GameMgr::Ins())
        Set(game->ReceiveResultData.SSSReward, game->PlaySettingInfo.SSSReward(), content::DBMgr::Ins().CheerTable);
    ResultPopup::Show();
}

void UISSSRewardPopup::Start() { closeClick_ = ConnectCloseControl(*this); }

}  // namespace app
