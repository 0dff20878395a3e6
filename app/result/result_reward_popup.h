// ResultRewardPopup (the result scene's reward popup; "RewardPopup" and "AddRewardPopup" both hold
// one): two reward slots. Set(0) shows the experience and the shoes the play earned, Set(1) the
// play's drops, the second drop only when there is a first. `rewardType` is what its animation keys
// on: 1 for the earnings, 2 for the drops.
#pragma once

#include "app/result/result_popup.h"
#include "app/result/reward_slot_pair.h"
#include "engine/core/signal.h"
#include "engine/scene/field.h"
#include "online/protocol/answer_records.h"

namespace app {

class ResultRewardPopup : public ResultPopup {
public:
    static constexpr int kEarned = 0;
    static constexpr int kDrops = 1;

    engine::GameObject* item1 = nullptr;  // UIRewardInfo
    engine::GameObject* item2 = nullptr;  // UIRewardInfo

    // From the game state's result answer (nothing without a game state).
    void Set(int type);
    void Set(int type, const Data::ReceiveResult& answer);
    int rewardType() const { return rewardType_; }
    void Start() override;

    static void DescribeFields(engine::FieldList<ResultRewardPopup>& f) {
        f.Add("item1", &ResultRewardPopup::item1);
        f.Add("item2", &ResultRewardPopup::item2);
        f.Add("closeControl", &ResultPopup::closeControl);
    }

private:
    int rewardType_ = 0;
    RewardSlotPair slots_;
    engine::ScopedConnection closeClick_;
};

}  // namespace app
