// The play-option panel's rules: the three items (miss defence, luck rise, SSS reward) with their
// counts in the play settings, their check toggles in the preference store, their largest counts
// from the cheer table (one row per count of a kind) and the texts of the count and value labels.
#pragma once

#include <functional>
#include <string>

#include "base/preference_store.h"
#include "chart/play_setting.h"
#include "content/ordered_map.h"
#include "content/table_records.h"

namespace app {

class ItemPanel {
public:
    enum class Item { MissDefence = 0, LuckRise = 1, SSSReward = 2 };
    static constexpr Item kItems[] = {Item::MissDefence, Item::LuckRise, Item::SSSReward};

    using CheerTable = Utility::OrderedMap<std::int32_t, Utility::OrderedMap<std::int32_t, DB::Cheer>>;
    using Lookup = std::function<std::string(const std::string& key)>;

    struct Texts {
        std::string count;  // "+{0}/{1:00}": count and largest count
        std::string value;  // the item's format with the row's Effect_Value and PP (0 and 0 without one)
    };

    // Cheer kind, toggle key and value format key of an item.
    static int CheerKind(Item item) { return static_cast<int>(item); }
    static const char* ToggleKey(Item item);
    static const char* FormatKey(Item item);

    static int Count(const Data::PlaySetting& setting, Item item);
    static int Limit(const Data::PlaySetting& setting, Item item);
    // Through the setter: limited to 0 ... the largest count and stored.
    static void SetCount(Data::PlaySetting& setting, Item item, int count);

    static bool IsChecked(const base::PreferenceStore& prefs, Item item) { return prefs.GetBool(ToggleKey(item), false); }
    static void SetChecked(base::PreferenceStore& prefs, Item item, bool on) { prefs.SetBool(ToggleKey(item), on); }

    // The panel being shown: an item whose toggle is off has its count set to 0; the largest counts
    // become the numbers of rows of each kind the table has (a kind it lacks keeps its limit). The
    // counts themselves are the player's choice and are not replaced by any row's value.
    static void Show(Data::PlaySetting& setting, const CheerTable& cheers, const base::PreferenceStore& prefs);
    static Texts Describe(const Data::PlaySetting& setting, const CheerTable& cheers, Item item, const Lookup& lookup);
};

}  // namespace app
