/*
 * Connects three rows of labels, buttons and toggles to the rules in ItemPanel. RowOf lets the
 * other methods handle the items in one loop, while Prefs and Setting pick the data source anew on
 * each call. A plus or minus click goes through Change, which edits one count and redraws its row.
 * A toggle goes through Check, which stores the choice; the count of an unchecked item is cleared
 * by the next Refresh.
 */
#include "app/start/ui_play_option.h"

#include "content/db_mgr.h"
#include "engine/render/label.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "online/game/game_mgr.h"
#include "stage/sound_mgr.h"

namespace app {

void UIPlayOption::DescribeFields(engine::FieldList<UIPlayOption>& f) {
    f.Add("defenceCount", &UIPlayOption::defenceCount);
    f.Add("defenceValue", &UIPlayOption::defenceValue);
    f.Add("defenceIcon", &UIPlayOption::defenceIcon);
    f.Add("defenceCheck", &UIPlayOption::defenceCheck);
    f.Add("defencePlus", &UIPlayOption::defencePlus);
    f.Add("defenceMinus", &UIPlayOption::defenceMinus);
    f.Add("luckCount", &UIPlayOption::luckCount);
    f.Add("luckValue", &UIPlayOption::luckValue);
    f.Add("luckIcon", &UIPlayOption::luckIcon);
    f.Add("luckCheck", &UIPlayOption::luckCheck);
    f.Add("luckPlus", &UIPlayOption::luckPlus);
    f.Add("luckMinus", &UIPlayOption::luckMinus);
    f.Add("rewardCount", &UIPlayOption::rewardCount);
    f.Add("rewardValue", &UIPlayOption::rewardValue);
    f.Add("rewardIcon", &UIPlayOption::rewardIcon);
    f.Add("rewardCheck", &UIPlayOption::rewardCheck);
    f.Add("rewardPlus", &UIPlayOption::rewardPlus);
    f.Add("rewardMinus", &UIPlayOption::rewardMinus);
    f.Method("OnClick_PlusDefence", &UIPlayOption::OnClick_PlusDefence);
    f.Method("OnClick_MinusDefence", &UIPlayOption::OnClick_MinusDefence);
    f.Method("OnClick_PlusLuck", &UIPlayOption::OnClick_PlusLuck);
    f.Method("OnClick_MinusLuck", &UIPlayOption::OnClick_MinusLuck);
    f.Method("OnClick_PlusReward", &UIPlayOption::OnClick_PlusReward);
    f.Method("OnClick_MinusReward", &UIPlayOption::OnClick_MinusReward);
}

UIPlayOption::Row UIPlayOption::RowOf(Item item) const {
    switch (item) {
        case Item::MissDefence: return {defenceCount, defenceValue, defenceIcon, defenceCheck, defencePlus, defenceMinus};
        case Item::LuckRise: return {luckCount, luckValue, luckIcon, luckCheck, luckPlus, luckMinus};
        case Item::SSSReward: return {rewardCount, rewardValue, rewardIcon, rewardCheck, rewardPlus, rewardMinus};
    }
    return {};
}

// A store set by the owner wins over the game's. The last resort is a member of this component, so
// toggles kept there are lost with it, but callers get a usable reference in each case.
base::PreferenceStore& UIPlayOption::Prefs() {
    if (prefs_) return *prefs_;
    if (auto* game = online::GameMgr::Ins(); game && game->preferenceStore()) return *game->preferenceStore();
    return ownPrefs_;
}

Data::PlaySetting* UIPlayOption::Setting() {
    if (setting_) return setting_;
    auto* game = online::GameMgr::Ins();
    return game ? &game->PlaySettingInfo : nullptr;
}

// Each handler captures its item by value, so it still knows its row after the loop has ended.
// Widgets that are missing are skipped, and the connections are held in a member so that they last
// as long as the component.
void UIPlayOption::Start() {
    for (Item item : ItemPanel::kItems) {
        const Row row = RowOf(item);
        if (auto* b = row.plus ? row.plus->GetComponent<engine::Button>() : nullptr)
            connections_.push_back(b->on_click.Connect([this, item] { Change(item, +1); }));
        if (auto* b = row.minus ? row.minus->GetComponent<engine::Button>() : nullptr)
            connections_.push_back(b->on_click.Connect([this, item] { Change(item, -1); }));
        if (auto* t = row.check ? row.check->GetComponent<engine::Toggle>() : nullptr)
            connections_.push_back(t->on_change.Connect([this, item](bool on) { Check(item, on); }));
    }
    Refresh();
}

void UIPlayOption::OnEnable() { Refresh(); }

void UIPlayOption::Refresh() {
    Data::PlaySetting* setting = Setting();
    base::PreferenceStore& prefs = Prefs();
    for (Item item : ItemPanel::kItems)
        if (auto* t = RowOf(item).check ? RowOf(item).check->GetComponent<engine::Toggle>() : nullptr)
            t->SetValueWithoutNotify(ItemPanel::IsChecked(prefs, item));
    // Must come before the labels are drawn: it may clear counts and change the limits that
    // ShowItem prints.
    if (setting) ItemPanel::Show(*setting, content::DBMgr::Ins().CheerTable, prefs);
    for (Item item : ItemPanel::kItems) ShowItem(item);
}

void UIPlayOption::Change(Item item, int delta) {
    Data::PlaySetting* setting = Setting();
    if (!setting) return;
    // No range check is needed here, since the setter limits the sum: minus at 0 stays at 0.
    ItemPanel::SetCount(*setting, item, ItemPanel::Count(*setting, item) + delta);
    ShowItem(item);
}

void UIPlayOption::Check(Item item, bool on) {
    ItemPanel::SetChecked(Prefs(), item, on);
    // Only switching on makes a sound; switching off is silent.
    if (on && effBtn_Check)
        if (auto* sound = stage::SoundMgr::Ins()) sound->PlayEffectSound(effBtn_Check, false, 0);
}

void UIPlayOption::ShowItem(Item item) {
    Data::PlaySetting* setting = Setting();
    if (!setting) return;
    const Row row = RowOf(item);
    const content::DBMgr& db = content::DBMgr::Ins();
    // The lambda holds db by reference, which is enough because Describe uses it only during the
    // call.
    const ItemPanel::Texts texts =
        ItemPanel::Describe(*setting, db.CheerTable, item, [&db](const std::string& key) { return db.GetString(key); });
    if (auto* label = row.count ? row.count->GetComponent<engine::Label>() : nullptr) label->set_text(texts.count);
    if (auto* label = row.value ? row.value->GetComponent<engine::Label>() : nullptr) label->set_text(texts.value);
}

}  // namespace app
