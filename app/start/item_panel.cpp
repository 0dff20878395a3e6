/*
 * Maps each play item to its preference key, text format and settings accessors, and builds the
 * panel's two main operations on those switches. Show writes to the settings: it clears unchecked
 * items, then derives the limits from the cheer table. Describe only reads and returns the label
 * texts. No state is held here; it all lives in the settings, table and store passed in.
 */
#include "app/start/item_panel.h"

#include "engine/text/text_format.h"

namespace app {

// The toggles are stored under these strings, so after changing one, an earlier choice reads as
// off, the default in IsChecked.
const char* ItemPanel::ToggleKey(Item item) {
    switch (item) {
        case Item::MissDefence: return "CheckDefence";
        case Item::LuckRise: return "CheckLuckRise";
        case Item::SSSReward: return "CheckSSSReward";
    }
    return "";
}

const char* ItemPanel::FormatKey(Item item) {
    switch (item) {
        case Item::MissDefence: return "+{0}Count:{1}";
        case Item::LuckRise: return "+{0}%:{1}";
        case Item::SSSReward: return "+{0}multiple:{1}";
    }
    return "";
}

int ItemPanel::Count(const Data::PlaySetting& setting, Item item) {
    switch (item) {
        case Item::MissDefence: return setting.MissDefence();
        case Item::LuckRise: return setting.LuckRise();
        case Item::SSSReward: return setting.SSSReward();
    }
    return 0;
}

int ItemPanel::Limit(const Data::PlaySetting& setting, Item item) {
    switch (item) {
        case Item::MissDefence: return setting.MissDefenceLimit();
        case Item::LuckRise: return setting.LuckRiseLimit();
        case Item::SSSReward: return setting.SSSRewardLimit();
    }
    return 0;
}

void ItemPanel::SetCount(Data::PlaySetting& setting, Item item, int count) {
    switch (item) {
        case Item::MissDefence: setting.set_MissDefence(count); break;
        case Item::LuckRise: setting.set_LuckRise(count); break;
        case Item::SSSReward: setting.set_SSSReward(count); break;
    }
}

void ItemPanel::Show(Data::PlaySetting& setting, const CheerTable& cheers, const base::PreferenceStore& prefs) {
    for (Item item : kItems)
        if (!IsChecked(prefs, item)) SetCount(setting, item, 0);
    // CheerKind runs from 0 to 2, so the loop fills every element before SetItemLimits reads them.
    int limits[3];
    for (Item item : kItems) {
        const auto* rows = cheers.Find(CheerKind(item));
        limits[CheerKind(item)] = rows ? static_cast<int>(rows->size()) : Limit(setting, item);
    }
    setting.SetItemLimits(limits[0], limits[1], limits[2]);
}

ItemPanel::Texts ItemPanel::Describe(const Data::PlaySetting& setting, const CheerTable& cheers, Item item,
                                     const Lookup& lookup) {
    const int count = Count(setting, item);
    Texts texts;
    texts.count = engine::FormatText("+{0}/{1:00}", count, Limit(setting, item));
    // The keys are themselves usable formats, so without a lookup the key serves as the text.
    const std::string format = lookup ? lookup(FormatKey(item)) : FormatKey(item);
    const DB::Cheer* row = nullptr;
    // A count of 0 looks up no row, so the value label shows zeros, as it does for a count the
    // table lacks.
    if (count > 0)
        if (const auto* rows = cheers.Find(CheerKind(item))) row = rows->Find(count);
    texts.value = row ? engine::FormatText(format, row->Effect_Value, row->PP) : engine::FormatText(format, 0, 0);
    return texts;
}

}  // namespace app
