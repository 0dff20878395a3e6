// The result scene's reward popup.
#include "app/result/result_reward_popup.h"

#include "app/popup/ui_reward_info.h"
#include "app/result/result_popup_close.h"
#include "engine/scene/game_object.h"
#include "online/game/game_mgr.h"

namespace app {
namespace {

// Fills two reward slots from one result answer, either with what the play earned or with its
// drops, while the slot pair decides whether the second is visible and where the first stands. A
// slot that is null or has no UIRewardInfo is passed over, so the other is still filled.
void SetSlot(engine::GameObject* object, DB::REWARD_TYPE kind, const std::string& subType, int value) {
    if (auto* slot = object ? object->GetComponent<UIRewardInfo>() : nullptr) slot->Set(kind, subType, value);
}

}  // namespace

void ResultRewardPopup::Set(int type) {
    if (auto* game = online::GameMgr::Ins()) Set(type, game->ReceiveResultData);
}

void ResultRewardPopup::Set(int type, const Data::ReceiveResult& answer) {
    if (type == kEarned) {
        rewardType_ = 1;
        slots_.Arrange(item1, item2, true);
        SetSlot(item1, DB::REWARD_TYPE::Exp, "", answer.AddExp);
        SetSlot(item2, DB::REWARD_TYPE::Shoes, "", answer.AddShoes);
        return;
    }
    rewardType_ = 2;
    const bool first = answer.Drop1MainType > 0;
    // The main type is tested before the cast, so 0 or a negative number becomes None instead of
    // an arbitrary enum value.
    SetSlot(item1, first ? static_cast<DB::REWARD_TYPE>(answer.Drop1MainType) : DB::REWARD_TYPE::None,
            answer.Drop1SubType, answer.Drop1Value);
    // A second drop without a first is not one the server meant: it stays hidden.
    const bool second = first && answer.Drop2MainType > 0;
    slots_.Arrange(item1, item2, second);
    SetSlot(item2, second ? static_cast<DB::REWARD_TYPE>(answer.Drop2MainType) : DB::REWARD_TYPE::None,
            answer.Drop2SubType, answer.Drop2Value);
}

// The handler holds a reference to this popup, so the connection is kept in a member and ends with
// it.
void ResultRewardPopup::Start() { closeClick_ = ConnectCloseControl(*this); }

}  // namespace app
