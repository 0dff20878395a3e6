// One JSON file per table; each is a list of rows (the cheers are grouped by item kind, attendance has
// two lists). A missing file is an empty table.
#include "tools/rhythm_content/table_sources.h"

#include <initializer_list>
#include <set>
#include <string_view>

#include "tools/rhythm_content/source_json.h"

namespace rhythm_content {
namespace {

namespace fs = std::filesystem;

// The rows of a list file, or none when the file does not exist.
engine::Result<Json> ReadList(const fs::path& assets, const std::string& name) {
    const fs::path path = assets / "tables" / name;
    // An empty array lets ReadRows and the loops over cheers and filter run zero times, so callers
    // need no case of their own for a missing file.
    if (!fs::exists(path)) return Json::array();
    auto json = ReadJsonFile(path, "tables/" + name);
    if (!json) return json;
    if (!json->is_array()) return engine::Error{"tables/" + name + ": expected a list of rows"};
    return json;
}

// The index counts from 0, as in a JSON path: the third row of shop.json is "tables/shop.json:
// [2]".
std::string At(const std::string& file, std::size_t i) { return "tables/" + file + ": [" + std::to_string(i) + "]"; }

// `skip`: fields the table's `keep` reads itself.
template <class Row, class Keep>
engine::Status ReadRows(const fs::path& assets, const std::string& file, Keep&& keep,
                        std::initializer_list<std::string_view> skip = {}) {
    // Each row is read through its declared fields and then handed to `keep`, which stores it and
    // may refuse it. The first error ends the reading, with the rows before it already stored, so
    // the caller must not use the tables after a failure.
    auto rows = ReadList(assets, file);
    if (!rows) return rows.error();
    for (std::size_t i = 0; i < rows->size(); ++i) {
        // A fresh Row each time, so a field absent from one row falls back to its default and not
        // to the value of the row before.
        Row row;
        if (auto s = ReadRow((*rows)[i], row, At(file, i), skip); !s) return s;
        // `keep` also gets the raw JSON, because the fields in `skip` were accepted as known but
        // not read into the row.
        if (auto s = keep(row, (*rows)[i], At(file, i)); !s) return s;
    }
    return {};
}

// The game marks season-song rows with category 7, a code its category names do not have (SeasonSong
// is 6), so a shop row may give that code as a number.
constexpr std::int32_t kSeasonSongCategory = 7;

// Leaves `out` as it is when the field is absent. The text "SeasonSong" goes through ReadField and
// gives 6, the number 7 is cast straight to the enum, and any other number is an error.
engine::Status ReadShopCategory(const Json& row, DB::Shop::CATEGORY& out, const std::string& at) {
    if (!row.contains("Category")) return {};
    const Json& value = row["Category"];
    if (value.is_number_integer() && value.get<std::int64_t>() == kSeasonSongCategory) {
        out = static_cast<DB::Shop::CATEGORY>(kSeasonSongCategory);
        return {};
    }
    // This also catches 7.0, which JSON reads as a floating-point number and which therefore fails
    // the whole-number test above.
    if (value.is_number())
        return engine::Error{at + ".Category: the one number allowed is 7 (a season-song row); otherwise one of " +
                             DB::EnumNameList<DB::Shop::CATEGORY>()};
    return ReadField(value, out, at + ".Category");
}

// Writes enums as their numbers, although the sources hold names, so the shop's category 7 comes
// out without needing a name. A field of any type not listed here is silently left out, and the
// caller must add it, as ServerTables does for a song's levels.
template <class T>
Json RowJson(const T& row) {
    Json object = Json::object();
    VisitRecordFields(row, [&](const char* name, const auto& field) {
        using F = std::remove_cvref_t<decltype(field)>;
        if constexpr (std::is_enum_v<F>) object[name] = static_cast<std::int32_t>(field);
        else if constexpr (std::is_same_v<F, float>) object[name] = engine::json_detail::ShortestDouble(field);
        else if constexpr (std::is_same_v<F, std::int32_t> || std::is_same_v<F, std::string>) object[name] = field;
    });
    return object;
}

}  // namespace

// The reads are chained through `s`: after a failure every later `if (s)` is skipped, and the one
// check after the chain returns the error. SongTable is not filled here; it must be filled before
// CheckTables and ServerTables use it.
engine::Result<TableSources> ReadTableSources(const fs::path& assets) {
    TableSources out;
    auto& t = out.tables;
    // Repeated quest IDs pass at this point; CheckQuests finds them, since the table is keyed by
    // kind and family and not by ID.
    engine::Status s = ReadRows<DB::Quest>(assets, "quests.json", [&](const DB::Quest& q, const Json&, const std::string&) {
        t.QuestTable.Add(q.Kind, q.Family, q);
        return engine::Status();
    });
    if (s) s = ReadRows<DB::ResourcePath>(assets, "resource_paths.json", [&](const DB::ResourcePath& r, const Json&, const std::string& at) {
        // Add returns false when the key is already taken, which is how this table and the two
        // attendance tables detect a repeated row.
        if (!t.ResourcePathTable.Add(r.ID, r)) return engine::Status(engine::Error{at + ".ID: \"" + r.ID + "\" listed twice"});
        return engine::Status();
    });
    if (s) s = ReadRows<DB::Shop>(assets, "shop.json", [&](const DB::Shop& read, const Json& json, const std::string& at) {
        // A copy, because the callback gets the row as const and Category, skipped by ReadRow,
        // still has to be filled in.
        DB::Shop row = read;
        if (auto r = ReadShopCategory(json, row.Category, at); !r) return r;
        std::int32_t tab = 0;
        // The tab is the table's key and not part of the stored row, so there is no default to
        // fall back on and the field is required.
        if (!json.contains("Tab")) return engine::Status(engine::Error{at + ".Tab: missing (the shop tab, from 1)"});
        if (auto r = ReadField(json["Tab"], tab, at + ".Tab"); !r) return r;
        if (tab < 1) return engine::Status(engine::Error{at + ".Tab: tabs count from 1"});
        t.ShopTable.Add(tab, row);
        return engine::Status();
    }, {"Tab", "Category"});
    // File order is kept, because CheckTables compares each row with the one before it.
    if (s) s = ReadRows<DB::Exp>(assets, "exp.json", [&](const DB::Exp& e, const Json&, const std::string&) {
        t.ExpTable.push_back(e);
        return engine::Status();
    });
    if (s) s = ReadRows<DB::Loading>(assets, "loading.json", [&](const DB::Loading& l, const Json&, const std::string&) {
        t.LoadingTable.push_back(l);
        return engine::Status();
    });
    if (s) s = ReadRows<DB::Check>(assets, "attendance.json", [&](const DB::Check& c, const Json&, const std::string& at) {
        if (!t.DailyCheckTable.Add(c.CheckNumber, c)) return engine::Status(engine::Error{at + ".CheckNumber: listed twice"});
        return engine::Status();
    });
    if (s) s = ReadRows<DB::CheckSong>(assets, "attendance_songs.json", [&](const DB::CheckSong& c, const Json&, const std::string& at) {
        if (!t.DailyCheckSongTable.Add(c.CheckNumber, c)) return engine::Status(engine::Error{at + ".CheckNumber: listed twice"});
        return engine::Status();
    });
    if (!s) return s.error();

    // cheers.json: [{"Kind": 0, "Rows": [{"Effect_Value": 1, "PP": 10}, ...]}, ...]; the n-th row is n items.
    auto cheers = ReadList(assets, "cheers.json");
    if (!cheers) return cheers.error();
    for (std::size_t i = 0; i < cheers->size(); ++i) {
        const Json& group = (*cheers)[i];
        const std::string at = At("cheers.json", i);
        if (!group.is_object() || !group.contains("Kind") || !group.contains("Rows") || !group["Rows"].is_array())
            return engine::Error{at + ": expected {\"Kind\": n, \"Rows\": [...]}"};
        std::int32_t kind = 0;
        if (auto r = ReadField(group["Kind"], kind, at + ".Kind"); !r) return r.error();
        // This must come before the [kind] lookup below, which makes the entry; after it, the kind
        // would always be found.
        if (t.CheerTable.ContainsKey(kind)) return engine::Error{at + ".Kind: listed twice"};
        auto& rows = t.CheerTable[kind];
        for (std::size_t n = 0; n < group["Rows"].size(); ++n) {
            DB::Cheer cheer;
            if (auto r = ReadRow(group["Rows"][n], cheer, at + ".Rows[" + std::to_string(n) + "]"); !r) return r.error();
            // The key is the item count, taken from the row's position: the first row is 1 item,
            // so inserting a row in the middle shifts the count of all rows after it.
            rows.Add(static_cast<std::int32_t>(n + 1), cheer);
        }
    }

    auto filter = ReadList(assets, "filter.json");
    if (!filter) return filter.error();
    for (std::size_t i = 0; i < filter->size(); ++i) {
        std::string name;
        if (auto r = ReadField((*filter)[i], name, At("filter.json", i)); !r) return r.error();
        // The set drops repeats while filterOrder keeps the order of first appearance: "b", "a",
        // "b" gives b, a.
        if (t.FilterTable.insert(name).second) out.filterOrder.push_back(name);
    }
    return out;
}

namespace {

engine::Status CheckQuests(const content::DBTables& t) {
    // Declared outside the loops, so an ID must be unique across all kinds and families, not just
    // within one.
    std::set<std::int32_t> ids;
    for (const auto& [kind, families] : t.QuestTable.map()) {
        // The client takes a daily or weekly family's key from its position in the list.
        const bool numbered = kind == DB::Quest::KIND::Daily || kind == DB::Quest::KIND::Weekly;
        // Counts up only for the numbered kinds. Families 1, 2, 4 fail at the third step, where 3
        // is expected; other kinds may use any family numbers.
        std::int32_t expected = 1;
        for (const auto& [family, quests] : families) {
            const std::string where = "tables/quests.json: " + DB::EnumName(kind) + " family " + std::to_string(family);
            if (numbered && family != expected++)
                return engine::Error{where + ": the families of a kind must be 1, 2, 3, ... in file order"};
            for (const auto& q : quests) {
                const std::string at = "tables/quests.json: quest ID " + std::to_string(q.ID);
                if (!ids.insert(q.ID).second) return engine::Error{at + ": the ID is used twice"};
                // A NextQuest of 0 names no following quest. Any other value must be the ID of a
                // quest in the same family list, wherever it stands in that list.
                bool nextInFamily = q.NextQuest == 0;
                for (const auto& other : quests) nextInFamily = nextInFamily || other.ID == q.NextQuest;
                if (!nextInFamily) return engine::Error{at + ".NextQuest: " + std::to_string(q.NextQuest) + " is no quest of its family"};
            }
        }
        if (numbered && !families.empty()) {
            // The numbering check above has made sure that the first family is number 1. With 4
            // families `others` is 3, so a Value of 3 passes and 4 is refused; with a single
            // family only a Value of 0 or less passes.
            const DB::Quest& head = families.begin()->second.front();
            const auto others = static_cast<std::int32_t>(families.size()) - 1;
            if (head.Type != DB::Quest::TYPE::QuestFamilyClear || head.Value > others)
                return engine::Error{"tables/quests.json: quest ID " + std::to_string(head.ID) + ": family 1 of " +
                                     DB::EnumName(kind) + " must be QuestFamilyClear with a Value of at most " +
                                     std::to_string(others)};
        }
    }
    return {};
}

engine::Status CheckShop(const content::DBTables& t) {
    // Shared by all tabs: the same ID in tab 1 and tab 2 is an error.
    std::set<std::int32_t> ids;
    for (const auto& [tab, rows] : t.ShopTable.map())
        for (const auto& row : rows) {
            const std::string at = "tables/shop.json: row ID " + std::to_string(row.ID);
            if (!ids.insert(row.ID).second) return engine::Error{at + ": the ID is used twice"};
            using R = DB::REWARD_TYPE;
            if (row.PayType != R::GoldShoes && row.PayType != R::Shoes && row.PayType != R::RainbowShoes && row.PayType != R::PP)
                return engine::Error{at + ".PayType: only GoldShoes, Shoes, RainbowShoes or PP can pay"};
        }
    return {};
}

engine::Status CheckItems(const content::DBTables& t) {
    // Rows per item kind: miss defence, luck rise, SSS reward.
    constexpr std::int32_t kMaxRows[3] = {10, 10, 3};
    for (const auto& [kind, rows] : t.CheerTable) {
        const std::string where = "tables/cheers.json: Kind " + std::to_string(kind);
        // Must stay before the row limit, because `kind` is used as an index into the three
        // entries of kMaxRows.
        if (kind < 0 || kind > 2) return engine::Error{where + ": the kinds are 0, 1 and 2"};
        if (static_cast<std::int32_t>(rows.size()) > kMaxRows[kind])
            return engine::Error{where + ": at most " + std::to_string(kMaxRows[kind]) + " rows"};
        // The client uses a miss-defence row's effect as the number of charges.
        if (kind == 0)
            for (const auto& [n, row] : rows)
                if (row.Effect_Value != n)
                    return engine::Error{where + " row " + std::to_string(n) + ".Effect_Value: must equal the item count " +
                                         std::to_string(n)};
    }
    // Refuses days 21, 42, 63 and so on, besides zero and negative days.
    for (const auto& [day, row] : t.DailyCheckTable)
        if (day <= 0 || day % 21 == 0)
            return engine::Error{"tables/attendance.json: CheckNumber " + std::to_string(day) +
                                 ": must be above 0 and not a multiple of 21 (day 21 pays a song)"};
    return {};
}

}  // namespace

// Needs SongTable filled, or every reward of type Music is reported as naming no song. The first
// problem found is returned and the rest are not looked for.
engine::Status CheckTables(const TableSources& sources) {
    const auto& t = sources.tables;
    // Starting from 0 makes the first row's total at least 1. Totals of 100, 250, 250 fail at [2],
    // since an equal value is not growth.
    std::int32_t previous = 0;
    for (std::size_t i = 0; i < t.ExpTable.size(); ++i) {
        if (t.ExpTable[i].TotalExp <= previous)
            return engine::Error{At("exp.json", i) + ".TotalExp: must grow from row to row (and start above 0)"};
        previous = t.ExpTable[i].TotalExp;
    }
    // Only for Music is the subtype looked up as a song; every other reward type passes, whatever
    // its subtype holds.
    auto songExists = [&](DB::REWARD_TYPE type, const std::string& song) {
        return type != DB::REWARD_TYPE::Music || t.SongTable.ContainsKey(song);
    };
    for (const auto& [kind, families] : t.QuestTable.map())
        for (const auto& [family, quests] : families)
            for (const auto& q : quests)
                if (!songExists(q.RewardMainType, q.RewardSubType))
                    return engine::Error{"tables/quests.json: quest ID " + std::to_string(q.ID) + ".RewardSubType: no song \"" +
                                         q.RewardSubType + "\""};
    // Each shop row can carry two rewards, and both are tested; the message does not say which of
    // them failed.
    for (const auto& [tab, rows] : t.ShopTable.map())
        for (const auto& row : rows)
            if (!songExists(row.RewardMainType1, row.RewardSubType1) || !songExists(row.RewardMainType2, row.RewardSubType2))
                return engine::Error{"tables/shop.json: row ID " + std::to_string(row.ID) + ": a Music reward names no song"};
    for (const auto& [day, row] : t.DailyCheckSongTable)
        if (!songExists(row.ItemMainType, row.ItemSubType))
            return engine::Error{"tables/attendance_songs.json: CheckNumber " + std::to_string(day) + ".ItemSubType: no song \"" +
                                 row.ItemSubType + "\""};
    if (auto s = CheckQuests(t); !s) return s;
    if (auto s = CheckShop(t); !s) return s;
    return CheckItems(t);
}

// Turns the tables into one JSON object with a list or group per table. It checks nothing itself,
// so CheckTables should have passed first.
Json ServerTables(const TableSources& sources, const std::string& version) {
    const auto& t = sources.tables;
    Json out = Json::object();
    out["version"] = version;
    Json songs = Json::array();
    for (const auto& [id, song] : t.SongTable) {
        Json row = RowJson(song);
        Json levels = Json::object();
        // Levels is dereferenced without a test, so every song in the table must have it set. The
        // keys are step names, unlike the enum numbers that RowJson writes.
        for (const auto& [step, list] : *song.Levels) levels[DB::EnumName(step)] = list;
        row["Levels"] = levels;
        songs.push_back(row);
    }
    out["songs"] = songs;
    Json quests = Json::array();
    // The nesting by kind and family is flattened into one list; nothing is lost, since each quest
    // holds its own Kind and Family.
    for (const auto& [kind, families] : t.QuestTable.map())
        for (const auto& [family, list] : families)
            for (const auto& q : list) quests.push_back(RowJson(q));
    out["quests"] = quests;
    Json shop = Json::array();
    for (const auto& [tab, rows] : t.ShopTable.map())
        for (const auto& row : rows) {
            Json r = RowJson(row);
            // The tab exists only as the table's key, so it is put back into the row here.
            r["Tab"] = tab;
            shop.push_back(r);
        }
    out["shop"] = shop;
    Json exp = Json::array();
    for (const auto& row : t.ExpTable) exp.push_back(RowJson(row));
    out["exp"] = exp;
    Json cheers = Json::array();
    for (const auto& [kind, rows] : t.CheerTable) {
        // A braced list of pairs that each start with a string becomes a JSON object, not an
        // array; the attendance entry below relies on the same rule.
        Json group = {{"Kind", kind}, {"Rows", Json::array()}};
        for (const auto& [n, row] : rows) {
            Json r = RowJson(row);
            // The count was implied by position in cheers.json; here it is written out, so a
            // reader need not rely on the order of the rows.
            r["Count"] = n;
            group["Rows"].push_back(r);
        }
        cheers.push_back(group);
    }
    out["cheers"] = cheers;
    Json check = Json::array(), checkSong = Json::array();
    for (const auto& [n, row] : t.DailyCheckTable) check.push_back(RowJson(row));
    for (const auto& [n, row] : t.DailyCheckSongTable) checkSong.push_back(RowJson(row));
    out["attendance"] = {{"Check", check}, {"CheckSong", checkSong}};
    // The ordered list is written instead of FilterTable, so the output follows the source file's
    // order.
    out["filter"] = sources.filterOrder;
    return out;
}

}  // namespace rhythm_content
