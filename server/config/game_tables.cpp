// Game table file reading. The file is the content build's server-tables.json; every value the server
// decides with is checked here, and a bad file is refused with the file, the row and the field, so a
// server never starts on tables that disagree with the game's.
#include "server/config/game_tables.h"

#include <climits>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/codec/json_record.h"
#include "server/service/nickname_rules.h"

namespace server {

// Turns the JSON tables file into a GameTables value, or into one error text that says where the
// file is wrong. LoadGameTables parses the file and runs one reader per table, songs first; the
// readers wrap each JSON row in a Row, which converts fields and throws a TableError naming the
// place. That exception stays inside this code: LoadGameTables catches it and returns its text.
// FindSong looks a song up through songIndex, which maps an id to a position in songs, so songs
// must not be reordered without rebuilding the index.
const SongRow* GameTables::FindSong(const std::string& id) const {
    const auto it = songIndex.find(id);
    return it == songIndex.end() ? nullptr : &songs[it->second];
}

// Scans the rows in order; ReadShop refuses a repeated ID, so the first match is the only one. The
// pointer leads into the vector and is good only while shop is left unchanged.
const ShopRow* GameTables::FindShop(int id) const {
    for (const ShopRow& row : shop)
        if (row.id == id) return &row;
    return nullptr;
}

namespace {

using engine::Json;

// A failure that names the file, the row and the field.
struct TableError {
    std::string message;
};

// Reads the fields of one row; each read names its place when it fails.
class Row {
public:
    // Keeps a reference to the JSON, which must outlive the Row; the place text is the Row's own.
    // Checking for an object here lets the field readers call find without testing again.
    Row(const Json& json, std::string at) : json_(json), at_(std::move(at)) {
        if (!json_.is_object()) throw TableError{at_ + ": a row must be an object"};
    }

    const std::string& at() const { return at_; }
    std::string Field(const char* name) const { return at_ + "." + name; }
    // Marked noreturn because the readers go straight on to use the value after a failed check;
    // the throw is what keeps them from getting there.
    [[noreturn]] void Fail(const char* field, const std::string& why) const { throw TableError{Field(field) + ": " + why}; }

    // A missing field reads as its default unless it is required.
    int Int(const char* name, bool required = false) const {
        const auto it = json_.find(name);
        if (it == json_.end()) {
            if (required) Fail(name, "missing");
            return 0;
        }
        if (!it->is_number_integer()) Fail(name, "must be a whole number");
        const long long v = it->get<long long>();
        // Checked in 64 bits before narrowing: 3000000000 fails here instead of turning into a
        // negative int.
        if (v < INT_MIN || v > INT_MAX) Fail(name, "outside the 32-bit range");
        return static_cast<int>(v);
    }
    std::string Text(const char* name, bool required = false) const {
        const auto it = json_.find(name);
        if (it == json_.end()) {
            if (required) Fail(name, "missing");
            return {};
        }
        if (!it->is_string()) Fail(name, "must be a text");
        return it->get<std::string>();
    }
    double Number(const char* name) const {
        const auto it = json_.find(name);
        if (it == json_.end()) return 0;
        // Whole numbers pass too, so a rate may be written as 2 or 2.0.
        if (!it->is_number()) Fail(name, "must be a number");
        return it->get<double>();
    }
    // Returns null for a missing field, for callers that must tell "absent" from a value of 0.
    const Json* Find(const char* name) const {
        const auto it = json_.find(name);
        return it == json_.end() ? nullptr : &*it;
    }

private:
    const Json& json_;
    std::string at_;
};

const Json& List(const Json& parent, const char* name, const std::string& at) {
    // The function returns a reference, so the stand-by empty list has to be static. A missing
    // table thus reads as one with no rows, while a present one of another kind is refused.
    static const Json empty = Json::array();
    const auto it = parent.find(name);
    if (it == parent.end()) return empty;
    if (!it->is_array()) throw TableError{at + "." + name + ": must be a list of rows"};
    return *it;
}

std::string Index(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

// The lock types whose LockValue is a price; ReadSongs demands one above 0 for them.
bool PaidLock(int lockType) { return lockType == 1 || lockType == 2 || lockType == 4 || lockType == 5; }

// Reward kinds a table row may name: goods and songs. Experience comes from play results only.
void CheckReward(const GameTables& t, const Row& row, const char* kindField, int kind, const char* subField,
                 const std::string& sub, const char* valueField, long long value) {
    // A row without a reward passes, since its missing fields read as kind 0 and value 0. Only
    // kind 3 uses the sub field, as a song id, so ReadSongs must have run before. The value comes
    // as a long long so that a sum just above the int limit is still seen as too large.
    if (kind < 0 || kind > 5) row.Fail(kindField, "reward kinds are 0 to 5");
    if (kind == 3 && !t.FindSong(sub)) row.Fail(subField, "no song \"" + sub + "\"");
    if (value < 0 || value > INT_MAX) row.Fail(valueField, "must be 0 to 2147483647");
}

void ReadSongs(const Json& root, const std::string& file, GameTables& t) {
    const Json& list = List(root, "songs", file);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Row row(list[i], file + ": " + Index("songs", i));
        SongRow song;
        song.id = row.Text("ID", true);
        if (song.id.empty()) row.Fail("ID", "must not be empty");
        song.lockType = row.Int("LockType");
        song.lockValue = row.Int("LockValue");
        song.channel = row.Int("Channel");
        if (PaidLock(song.lockType) && song.lockValue <= 0) row.Fail("LockValue", "a paid song needs a price above 0");
        if (const Json* levels = row.Find("Levels")) {
            if (!levels->is_object()) row.Fail("Levels", "must be {\"Single\": [...], \"Double\": [...]}");
            // The position in this array is the index into song.levels: 0 for Single, 1 for
            // Double. Either list may be missing and then stays empty.
            const char* steps[2] = {"Single", "Double"};
            for (int step = 0; step < 2; ++step) {
                const auto it = levels->find(steps[step]);
                if (it == levels->end()) continue;
                const std::string field = std::string("Levels.") + steps[step];
                if (!it->is_array()) row.Fail(field.c_str(), "must be a list of levels");
                std::set<int> seen;
                for (const Json& level : *it) {
                    if (!level.is_number_integer() || level.get<long long>() < 1 || level.get<long long>() > 30)
                        row.Fail(field.c_str(), "levels are whole numbers 1 to 30");
                    // insert reports false for a value already in the set, so [5, 7, 5] fails at
                    // its third entry. The set is new for each step, so Single and Double may
                    // share a level.
                    if (!seen.insert(level.get<int>()).second)
                        row.Fail(field.c_str(), "level " + std::to_string(level.get<int>()) + " listed twice");
                    song.levels[step].push_back(level.get<int>());
                }
            }
        }
        // The index entry takes the current size, which is the position the song gets from the
        // push_back below. It must therefore come before the push, and also before the move that
        // empties song.id. A song without Levels is still entered.
        if (!t.songIndex.emplace(song.id, t.songs.size()).second) row.Fail("ID", "\"" + song.id + "\" listed twice");
        t.songs.push_back(std::move(song));
    }
}

// Works in three stages: read and check the rows one by one, check how they hang together as
// families, then put them in their final order. The later checks need all rows, for instance to
// find a NextQuest further down the list.
void ReadQuests(const Json& root, const std::string& file, GameTables& t) {
    const Json& list = List(root, "quests", file);
    std::set<int> ids;
    std::vector<std::string> places;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Row row(list[i], file + ": " + Index("quests", i));
        QuestRow q;
        q.id = row.Int("ID", true);
        q.family = row.Int("Family", true);
        q.kind = row.Int("Kind", true);
        q.type = row.Int("Type", true);
        q.value = row.Int("Value");
        q.nextQuest = row.Int("NextQuest");
        q.rewardMainType = row.Int("RewardMainType");
        q.rewardSubType = row.Text("RewardSubType");
        q.rewardValue = row.Int("RewardValue");
        if (!ids.insert(q.id).second) row.Fail("ID", std::to_string(q.id) + " listed twice");
        if (q.kind < 0 || q.kind > 2) row.Fail("Kind", "kinds are 0 daily, 1 weekly, 2 achievement");
        if (q.value < 0) row.Fail("Value", "must not be negative");
        CheckReward(t, row, "RewardMainType", q.rewardMainType, "RewardSubType", q.rewardSubType, "RewardValue", q.rewardValue);
        t.quests.push_back(q);
        // Kept in step with t.quests, because the Row is gone when the family checks want to name
        // a place.
        places.push_back(row.at());
    }
    // Families: rows of one family are listed together, chains stay inside their family.
    std::map<std::pair<int, int>, std::vector<std::size_t>> families;
    // The map sorts by key, so the order in which families first appear in the file is kept here.
    std::vector<std::pair<int, int>> order;
    for (std::size_t i = 0; i < t.quests.size(); ++i) {
        const auto key = std::make_pair(t.quests[i].kind, t.quests[i].family);
        auto& rows = families[key];
        // With families 1, 2, 1 in rows 0, 1, 2, the last row finds 0 as its family's latest row
        // instead of 1 and is refused. For row 0 the list is still empty, so i - 1 is not
        // evaluated. The key includes the kind, so daily family 1 and weekly family 1 are
        // separate.
        if (!rows.empty() && rows.back() != i - 1)
            throw TableError{places[i] + ".Family: the rows of a family must be listed together"};
        if (rows.empty()) order.push_back(key);
        rows.push_back(i);
    }
    for (const auto& [key, rows] : families)
        for (std::size_t i : rows) {
            const QuestRow& q = t.quests[i];
            // 0 and -1 name no following quest, so there is nothing to look up; a row without
            // NextQuest reads as 0.
            if (q.nextQuest == 0 || q.nextQuest == -1) continue;
            bool inFamily = false;
            // All rows of the family are searched, so a link may point backward as well as
            // forward, but not to the row itself.
            for (std::size_t j : rows) inFamily = inFamily || t.quests[j].id == q.nextQuest;
            if (!inFamily || q.nextQuest == q.id)
                throw TableError{places[i] + ".NextQuest: " + std::to_string(q.nextQuest) + " is no other row of its family"};
        }
    // The game takes a daily or weekly family's key from its place in the list: keys are 1..N in order,
    // and family 1 counts the others taken.
    for (int kind = 0; kind < 2; ++kind) {
        int expected = 1;
        for (const auto& key : order) {
            if (key.first != kind) continue;
            const std::size_t first = families[key].front();
            // Families 1, 2, 4 fail at the third, where 3 is expected. Achievements (kind 2) are
            // left out of this loop, so their family numbers are free.
            if (key.second != expected++)
                throw TableError{places[first] + ".Family: the " + std::string(kind == 0 ? "daily" : "weekly") +
                                 " families must be 1, 2, 3, ... in order"};
        }
        // expected has moved one past the last family: after 1, 2, 3 it is 4, so the count is 3. A
        // kind with no families has nothing more to check.
        const int count = expected - 1;
        if (count == 0) continue;
        // Family 1 is sure to exist here, since the numbering check passed and the count is not 0;
        // otherwise operator[] would create an empty entry and front would have no element.
        const std::size_t head = families[{kind, 1}].front();
        // Family 1 cannot count itself: with 4 families its Value may be at most 3. Only the first
        // row of the family is checked.
        if (t.quests[head].type != 1 || t.quests[head].value > count - 1)
            throw TableError{places[head] + ".Type: family 1 must be QuestFamilyClear (1) with a Value of at most " +
                             std::to_string(count - 1)};
    }
    // Keep the rows of a kind together, in the order the game lists them.
    std::vector<QuestRow> sorted;
    // No row is lost, because the kind was checked to be 0, 1 or 2 when the row was read. Within a
    // kind, families and their rows keep the order of the file.
    for (int kind = 0; kind < 3; ++kind)
        for (const auto& key : order)
            if (key.first == kind)
                for (std::size_t i : families[key]) sorted.push_back(t.quests[i]);
    // From here on the positions in places and families no longer match t.quests, so checks that
    // use them belong above.
    t.quests = std::move(sorted);
}

void ReadShop(const Json& root, const std::string& file, GameTables& t) {
    const Json& list = List(root, "shop", file);
    std::set<int> ids;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Row row(list[i], file + ": " + Index("shop", i));
        ShopRow s;
        s.id = row.Int("ID", true);
        s.tab = row.Int("Tab", true);
        s.category = row.Int("Category");
        s.rewardMainType[0] = row.Int("RewardMainType1");
        s.rewardSubType[0] = row.Text("RewardSubType1");
        s.rewardValue[0] = row.Int("RewardValue1");
        s.rewardValueBonus[0] = row.Int("RewardValueBonus1");
        // The second reward may be left out: its fields then read as kind 0, an empty text and 0,
        // which pass the checks below.
        s.rewardMainType[1] = row.Int("RewardMainType2");
        s.rewardSubType[1] = row.Text("RewardSubType2");
        s.rewardValue[1] = row.Int("RewardValue2");
        s.rewardValueBonus[1] = row.Int("RewardValueBonus2");
        // Rows paid otherwise than in goods are hidden by the game and refused when bought.
        s.payType = row.Int("PayType", true);
        s.payValue = row.Int("PayValue", true);
        s.limitType = row.Int("LimitType");
        s.limitCount = row.Int("LimitCount");
        s.destination = row.Int("Destination");
        if (!ids.insert(s.id).second) row.Fail("ID", std::to_string(s.id) + " listed twice");
        if (s.tab < 1) row.Fail("Tab", "tabs count from 1");
        // Value and bonus are checked as the sum they make. Starting with 0LL does the addition in
        // 64 bits, so 2147483647 + 1 is refused as too large instead of overflowing an int.
        CheckReward(t, row, "RewardMainType1", s.rewardMainType[0], "RewardSubType1", s.rewardSubType[0], "RewardValue1",
                    0LL + s.rewardValue[0] + s.rewardValueBonus[0]);
        CheckReward(t, row, "RewardMainType2", s.rewardMainType[1], "RewardSubType2", s.rewardSubType[1], "RewardValue2",
                    0LL + s.rewardValue[1] + s.rewardValueBonus[1]);
        // The sum alone would let a value of 100 with a bonus of -50 through as 50, so both parts
        // are checked here.
        if (s.rewardValue[0] < 0 || s.rewardValueBonus[0] < 0) row.Fail("RewardValue1", "must not be negative");
        if (s.rewardValue[1] < 0 || s.rewardValueBonus[1] < 0) row.Fail("RewardValue2", "must not be negative");
        if (s.payValue < 0) row.Fail("PayValue", "must not be negative");
        if (s.limitType < 0 || s.limitType > 3) row.Fail("LimitType", "limits are 0 none, 1 week, 2 month, 3 account");
        // A LimitCount on a row with LimitType 0 is accepted as it is; only a limited row must
        // have one.
        if (s.limitType != 0 && s.limitCount < 1) row.Fail("LimitCount", "a limited row needs a count of at least 1");
        t.shop.push_back(std::move(s));
    }
}

void ReadExp(const Json& root, const std::string& file, GameTables& t) {
    const Json& list = List(root, "exp", file);
    int previous = 0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Row row(list[i], file + ": " + Index("exp", i));
        ExpRow e;
        e.level = row.Int("Level", true);
        e.totalExp = row.Int("TotalExp", true);
        e.dropRate = row.Number("DropRate");
        // previous starts at 0, so the first total must be at least 1. Totals of 100, 250, 250
        // fail at the third row, as equal counts as not growing.
        if (e.totalExp <= previous) row.Fail("TotalExp", "must grow from row to row (and start above 0)");
        // Levels must rise but may skip numbers, and the first may be any whole number.
        if (!t.exp.empty() && e.level <= t.exp.back().level) row.Fail("Level", "must grow from row to row");
        // Written as a negated >= so that a value that compares false with everything, NaN, would
        // be refused too.
        if (!(e.dropRate >= 0)) row.Fail("DropRate", "must not be negative");
        previous = e.totalExp;
        t.exp.push_back(e);
    }
}

void ReadCheers(const Json& root, const std::string& file, GameTables& t) {
    const Json& list = List(root, "cheers", file);
    // Indexed by Kind, so the range check on kind has to come before this is used.
    constexpr std::size_t kMaxRows[3] = {10, 10, 3};
    std::set<int> kinds;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = file + ": " + Index("cheers", i);
        const Row group(list[i], at);
        const int kind = group.Int("Kind", true);
        if (kind < 0 || kind > 2) group.Fail("Kind", "item kinds are 0 miss defence, 1 luck rise, 2 SSS reward");
        if (!kinds.insert(kind).second) group.Fail("Kind", "listed twice");
        const Json& rows = List(list[i], "Rows", at);
        if (rows.size() > kMaxRows[kind]) group.Fail("Rows", "at most " + std::to_string(kMaxRows[kind]) + " rows");
        for (std::size_t n = 0; n < rows.size(); ++n) {
            const Row row(rows[n], at + "." + Index("Rows", n));
            CheerRow c;
            c.effectValue = row.Int("Effect_Value");
            c.pp = row.Int("PP");
            // Count is optional and only confirms the position: the row at n = 0 stands for 1
            // item, n = 1 for 2. The position in t.cheers[kind] is thus the item count minus 1,
            // and rows must be pushed in file order.
            if (row.Find("Count") && row.Int("Count") != static_cast<int>(n + 1))
                row.Fail("Count", "rows are 1, 2, 3, ... items in order");
            // The game uses a miss-defence row's effect as its number of charges.
            if (kind == 0 && c.effectValue != static_cast<int>(n + 1)) row.Fail("Effect_Value", "must equal the item count");
            if (c.pp < 0) row.Fail("PP", "must not be negative");
            t.cheers[kind].push_back(c);
        }
    }
}

void ReadAttendance(const Json& root, const std::string& file, GameTables& t) {
    const auto it = root.find("attendance");
    if (it == root.end()) return;
    if (!it->is_object()) throw TableError{file + ": attendance: must be {\"Check\": [...], \"CheckSong\": [...]}"};
    // The first pass reads "Check" and the second "CheckSong"; both have the same row format and
    // differ only in the rule for CheckNumber and in the map they fill.
    for (int songs = 0; songs < 2; ++songs) {
        const char* name = songs ? "CheckSong" : "Check";
        const Json& list = List(*it, name, file + ": attendance");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Row row(list[i], file + ": attendance." + Index(name, i));
            const int n = row.Int("CheckNumber", true);
            CheckRow c;
            c.mainType = row.Int("ItemMainType");
            c.subType = row.Text("ItemSubType");
            c.value = row.Int("ItemValue");
            CheckReward(t, row, "ItemMainType", c.mainType, "ItemSubType", c.subType, "ItemValue", c.value);
            // In "Check" the numbers 21, 42, 63 and so on are refused; in "CheckSong" they are
            // allowed, because there the number counts cycles.
            if (n <= 0 || (!songs && n % 21 == 0))
                row.Fail("CheckNumber", songs ? "cycles count from 1" : "must be above 0 and not a multiple of 21");
            auto& table = songs ? t.checkSong : t.check;
            // emplace leaves an existing entry alone and reports false, so a repeated number is
            // refused instead of replacing the first row.
            if (!table.emplace(n, c).second) row.Fail("CheckNumber", std::to_string(n) + " listed twice");
        }
    }
}

}  // namespace

base::Result<GameTables> LoadGameTables(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return base::Error{path + ": cannot read the tables file"};
    std::ostringstream text;
    text << in.rdbuf();
    const auto json = engine::Json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) return base::Error{path + ": not a JSON object"};
    GameTables tables;
    try {
        if (auto version = json.find("version"); version != json.end() && version->is_string()) tables.version = *version;
        if (auto filter = json.find("filter"); filter != json.end()) {
            if (!filter->is_array()) return base::Error{path + ": \"filter\" must be an array of names"};
            for (const auto& name : *filter) {
                if (!name.is_string()) return base::Error{path + ": \"filter\" holds a value that is not a name"};
                if (auto key = NicknameKey(name.get<std::string>())) tables.filterNames.insert(*key);
            }
        }
        // Songs first: the other tables' song rewards are checked against them.
        ReadSongs(json, path, tables);
        ReadQuests(json, path, tables);
        ReadShop(json, path, tables);
        ReadExp(json, path, tables);
        ReadCheers(json, path, tables);
        ReadAttendance(json, path, tables);
    } catch (const TableError& e) {
        return base::Error{e.message};
    }
    return tables;
}

}  // namespace server
