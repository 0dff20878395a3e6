// UIPlayOption: the start popup's item panel. For miss defence, luck rise and SSS reward it shows
// the count chosen for the next play against the largest count, what that count gives and costs (the
// cheer table's row), plus and minus buttons, and a check toggle kept in the preference store ("off"
// takes none of the item). It refreshes itself each time it is shown.
#pragma once

#include "app/start/item_panel.h"
#include "chart/memory_preference_store.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/signal.h"
#include "engine/scene/component.h"
#include "engine/scene/field.h"

namespace app {

class UIPlayOption : public engine::Component {
public:
    using Item = ItemPanel::Item;

    // Per item: count and value Labels, icon, check Toggle, plus and minus Buttons.
    engine::GameObject *defenceCount = nullptr, *defenceValue = nullptr, *defenceIcon = nullptr,
                       *defenceCheck = nullptr, *defencePlus = nullptr, *defenceMinus = nullptr;
    engine::GameObject *luckCount = nullptr, *luckValue = nullptr, *luckIcon = nullptr, *luckCheck = nullptr,
                       *luckPlus = nullptr, *luckMinus = nullptr;
    engine::GameObject *rewardCount = nullptr, *rewardValue = nullptr, *rewardIcon = nullptr,
                       *rewardCheck = nullptr, *rewardPlus = nullptr, *rewardMinus = nullptr;
    engine::SharedClip effBtn_Check = nullptr;

    // Where the toggles are kept: the game's store unless set; without either, this panel's memory.
    void set_preferences(base::PreferenceStore* store) { prefs_ = store; }
    // The settings whose counts it edits: the game's unless set. Null without either: nothing changes.
    void set_setting(Data::PlaySetting* setting) { setting_ = setting; }

    void Refresh();
    void OnClick_PlusDefence() { Change(Item::MissDefence, +1); }
    void OnClick_MinusDefence() { Change(Item::MissDefence, -1); }
    void OnClick_PlusLuck() { Change(Item::LuckRise, +1); }
    void OnClick_MinusLuck() { Change(Item::LuckRise, -1); }
    void OnClick_PlusReward() { Change(Item::SSSReward, +1); }
    void OnClick_MinusReward() { Change(Item::SSSReward, -1); }
    void CheckDefence(bool on) { Check(Item::MissDefence, on); }
    void CheckLuckRise(bool on) { Check(Item::LuckRise, on); }
    void CheckSSSReward(bool on) { Check(Item::SSSReward, on); }

    void Start() override;
    void OnEnable() override;

    static void DescribeFields(engine::FieldList<UIPlayOption>& f);

private:
    struct Row {
        engine::GameObject *count, *value, *icon, *check, *plus, *minus;
    };
    Row RowOf(Item item) const;
    base::PreferenceStore& Prefs();
    Data::PlaySetting* Setting();
    void Change(Item item, int delta);
    void Check(Item item, bool on);
    void ShowItem(Item item);

    base::PreferenceStore* prefs_ = nullptr;
    Data::PlaySetting* setting_ = nullptr;
    Utility::MemoryPreferenceStore ownPrefs_;
    std::vector<engine::ScopedConnection> connections_;
};

}  // namespace app
