// UISSSRewardPopup: the gold shoes an SSS play earned with the SSS-reward item. When the item's Cheer
// entry (group 2, by the number of items used) doubles the reward, the popup shows the base and the
// bonus as two gold-shoe items of half the total each; otherwise one item of the total.
#pragma once

#include <vector>

#include "app/result/result_popup.h"
#include "app/result/reward_slot_pair.h"
#include "content/db_tables.h"
#include "engine/core/signal.h"
#include "engine/scene/field.h"

namespace app {

class UISSSRewardPopup : public ResultPopup {
public:
    using CheerTable = Utility::OrderedMap<std::int32_t, Utility::OrderedMap<std::int32_t, DB::Cheer>>;
    static constexpr std::int32_t kSSSRewardCheerGroup = 2;

    // The gold-shoe amounts shown: {reward / 2, reward / 2} when `itemCount` > 0 and its Cheer entry's
    // effect value is 2, else {reward}.
    static std::vector<int> Items(int sssReward, int itemCount, const CheerTable& cheers);

    engine::GameObject* item1 = nullptr;  // UIRewardInfo
    engine::GameObject* item2 = nullptr;  // UIRewardInfo

    void Set(int sssReward, int itemCount, const CheerTable& cheers);
    // Fills it from the result answer, the play settings' item count and the Cheer table, then shows it.
    void Show() override;
    void Start() override;

    static void DescribeFields(engine::FieldList<UISSSRewardPopup>& f) {
        f.Add("item1", &UISSSRewardPopup::item1);
        f.Add("item2", &UISSSRewardPopup::item2);
        f.Add("closeControl", &ResultPopup::closeControl);
    }

private:
    RewardSlotPair slots_;
    engine::ScopedConnection closeClick_;
};

}  // namespace app
