// Writer → reader round trips of the shapes the table files are made of, read back through the
// collection helpers the table loader uses.
#include <gtest/gtest.h>

#include "engine/codec/nrbf_builder.h"
#include "engine/codec/nrbf_collections.h"
#include "engine/codec/nrbf_dump.h"
#include "engine/codec/nrbf_reader.h"
#include "engine/codec/nrbf_writer.h"

namespace {

using engine::NrbfBuilder;
using engine::NrbfGraph;
using engine::NrbfPrimitive;
using engine::NrbfValue;

// Builds object graphs in memory, writes them as MS-NRBF bytes, reads the bytes back and checks
// that the content survived. NrbfBuilder makes most graphs, ending with a Finish call that takes
// the root value; Write, ReadOne and ExpectRoundTrip then carry a graph through the bytes and
// compare text dumps of both sides. Tests follow this with lookups of chosen values, which check
// the collection helpers as well as the bytes. The last two tests go another way, reading several
// messages from one buffer and passing graphs that the writer must refuse.
const std::string kLib = "Assembly-Game";

// Uses EXPECT because ASSERT returns without a value and so does not compile in a function that
// returns one. After a failure the caller goes on with whatever bytes there are, and the test is
// already marked as failed.
std::vector<std::uint8_t> Write(const NrbfGraph& graph) {
    std::vector<std::uint8_t> bytes;
    auto written = engine::WriteNrbf(graph, bytes);
    EXPECT_TRUE(written) << written.error().message;
    return bytes;
}

// Expects the bytes to hold exactly one message: anything left after it fails the AtEnd check. A
// failed read gives an empty graph, so callers always get something to look into and fail on their
// own checks.
NrbfGraph ReadOne(const std::vector<std::uint8_t>& bytes) {
    engine::NrbfReader reader(bytes, "message");
    auto graph = reader.Next();
    EXPECT_TRUE(graph) << graph.error().message;
    EXPECT_TRUE(reader.AtEnd());
    return graph ? std::move(*graph) : NrbfGraph{};
}

// Compares dumps, not graphs, so a mismatch shows up as two readable texts in the test output.
void ExpectRoundTrip(const NrbfGraph& graph) {
    const NrbfGraph back = ReadOne(Write(graph));
    EXPECT_EQ(engine::DumpNrbf(back), engine::DumpNrbf(graph));
}

// Takes the builder because Enum is called on an instance, unlike the static Int32 and String.
NrbfValue Reward(NrbfBuilder& b, int v) { return b.Enum("Data.REWARD_TYPE", kLib, v); }

// Gives -999 both for a missing member and for a value that is not an integer, so a lookup can sit
// directly inside an EXPECT_EQ. Test data must not use -999, or a failed lookup would pass. It
// works for enum values too, which NrbfInteger reads as their number.
std::int64_t Int(const NrbfGraph& g, const NrbfValue* v) { return v ? engine::NrbfInteger(g, *v).value_or(-999) : -999; }

TEST(NrbfRoundTrip, MapOfIntToRecordWithEnumMembers) {
    NrbfBuilder b;
    std::vector<std::pair<NrbfValue, NrbfValue>> rows;
    for (int day : {3, 1, 2}) {  // stored order, not sorted
        rows.emplace_back(NrbfBuilder::Int32(day),
                          b.Record("DB.Check", kLib,
                                   {{"CheckNumber", NrbfBuilder::Int32(day)}, {"ImageID", NrbfBuilder::String("img" + std::to_string(day))},
                                    {"ItemIndex", NrbfBuilder::Int32(0)}, {"ItemMainType", Reward(b, day + 10)},
                                    {"ItemSubType", NrbfBuilder::String("")}, {"ItemValue", NrbfBuilder::Int32(day * 100)}}));
    }
    const NrbfGraph graph = b.Finish(b.Map(NrbfBuilder::PrimitiveType(NrbfPrimitive::Int32), NrbfBuilder::ClassType("DB.Check", kLib), std::move(rows)));
    ExpectRoundTrip(graph);

    const NrbfGraph back = ReadOne(Write(graph));
    auto entries = engine::NrbfMapEntries(back, back.root);
    ASSERT_TRUE(entries) << entries.error().message;
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ(Int(back, (*entries)[0].key), 3);
    // The first row is day 3, and its enum was made from day + 10, hence 13.
    EXPECT_EQ(Int(back, engine::NrbfMemberOf(back, *(*entries)[0].value, "ItemMainType")), 13);
    // Days were stored as 3, 1, 2, so index 2 is day 2. A reader or writer that sorted the keys
    // would give img3 here.
    EXPECT_EQ(engine::NrbfString(*engine::NrbfMemberOf(back, *(*entries)[2].value, "ImageID")), "img2");
    // An empty text has to come back as a present, empty string, not as the nullopt that a null
    // gives.
    EXPECT_EQ(engine::NrbfString(*engine::NrbfMemberOf(back, *(*entries)[1].value, "ItemSubType")), "");
}

TEST(NrbfRoundTrip, SongsWithNestedLevelMapsOfLists) {
    NrbfBuilder b;
    // Builds one map from step kind to list of levels. It captures the builder by reference
    // because the lists, enums and map must all end up in the graph of the song that holds them.
    auto levels = [&](std::vector<int> single, std::vector<int> dbl) {
        auto list = [&](const std::vector<int>& v) {
            std::vector<NrbfValue> items;
            for (int x : v) items.push_back(NrbfBuilder::Int32(x));
            return b.List(NrbfBuilder::PrimitiveType(NrbfPrimitive::Int32), std::move(items));
        };
        // The enum keys are declared with a class type, not as Int32, because an enum value is
        // written under its own type name.
        return b.Map(NrbfBuilder::ClassType("DB.Song+STEP", kLib), NrbfBuilder::ClassType("System.Collections.Generic.List`1[[System.Int32]]", ""),
                     {{b.Enum("DB.Song+STEP", kLib, 0), list(single)}, {b.Enum("DB.Song+STEP", kLib, 1), list(dbl)}});
    };
    std::vector<std::pair<NrbfValue, NrbfValue>> songs;
    // The ids are in descending order, so the check on the first key below also shows that string
    // keys are not sorted.
    for (const char* id : {"s002", "s001"}) {
        songs.emplace_back(NrbfBuilder::String(id),
                           b.Record("DB.Song", kLib,
                                    {{"ID", NrbfBuilder::String(id)}, {"Bpm", NrbfBuilder::String("150")},
                                     {"ArtistEng", NrbfBuilder::String("A")}, {"TitleEng", NrbfBuilder::String("T")},
                                     {"ArtistKor", NrbfBuilder::String("가")}, {"TitleKor", NrbfBuilder::Null()},
                                     {"Channel", NrbfBuilder::Int32(5)}, {"Version", b.Enum("DB.Song+VERSION", kLib, 2)},
                                     {"LockType", b.Enum("DB.Song+LOCK_TYPE", kLib, 7)}, {"LockValue", NrbfBuilder::Int32(30)},
                                     {"IcathImgPath", NrbfBuilder::String("")}, {"Levels", levels({1, 5, 9, 12, 15}, {})}}));
    }
    const NrbfGraph graph = b.Finish(b.Map(NrbfBuilder::StringType(), NrbfBuilder::ClassType("DB.Song", kLib), std::move(songs)));
    ExpectRoundTrip(graph);

    const NrbfGraph back = ReadOne(Write(graph));
    auto entries = engine::NrbfMapEntries(back, back.root);
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ(engine::NrbfString(*(*entries)[0].key), "s002");
    const NrbfValue& song = *(*entries)[0].value;
    // A null title stays distinct from an empty one: the helper gives nullopt here, where an empty
    // text would give "".
    EXPECT_EQ(engine::NrbfString(*engine::NrbfMemberOf(back, song, "TitleKor")), std::nullopt);  // null string
    EXPECT_EQ(Int(back, engine::NrbfMemberOf(back, song, "LockType")), 7);
    // A map inside a record is read with the same helper as the root map, starting from the
    // member's value.
    auto steps = engine::NrbfMapEntries(back, *engine::NrbfMemberOf(back, song, "Levels"));
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 2u);
    // Entry 0 is the list for enum value 0 and entry 1 the list for value 1, in the order they
    // were added.
    EXPECT_EQ(Int(back, (*steps)[1].key), 1);
    auto single = engine::NrbfListItems(back, *(*steps)[0].value);
    ASSERT_TRUE(single) << single.error().message;
    ASSERT_EQ(single->size(), 5u);  // the backing array holds 8
    // Item 4 is the last one in use. The helper has to stop at the list's own size, or the spare
    // slots of the backing array would show up as extra items.
    EXPECT_EQ(Int(back, (*single)[4]), 15);
    auto dbl = engine::NrbfListItems(back, *(*steps)[1].value);
    ASSERT_TRUE(dbl);
    // A list without items reads as a success with nothing in it, not as an error.
    EXPECT_TRUE(dbl->empty());
}

TEST(NrbfRoundTrip, GroupedMapsListsOfRecordsSetsAndStringTables) {
    // kind → (family → list of quests), as the quest table's message is.
    NrbfBuilder b;
    const auto questType = NrbfBuilder::ClassType("DB.Quest", kLib);
    // Ids are family * 10 + i, so family 7 with three quests gets 70, 71 and 72, and each id tells
    // which list and position it came from. The Info text is the same in all quests, which also
    // puts repeated strings in the message.
    auto quests = [&](int family, int count) {
        std::vector<NrbfValue> items;
        for (int i = 0; i < count; ++i)
            items.push_back(b.Record("DB.Quest", kLib, {{"ID", NrbfBuilder::Int32(family * 10 + i)}, {"Info", NrbfBuilder::String("quest.info")}}));
        return b.List(questType, std::move(items));
    };
    const auto listType = NrbfBuilder::ClassType("System.Collections.Generic.List`1[[DB.Quest]]", "");
    const auto innerType = NrbfBuilder::ClassType("System.Collections.Generic.Dictionary`2[[System.Int32],[List]]", "");
    // Kind 2 holds two families and comes before kind 0, whose map is empty. This covers nesting,
    // unsorted keys and an empty inner map in one message.
    const NrbfGraph questTable = b.Finish(b.Map(
        NrbfBuilder::ClassType("DB.Quest+KIND", kLib), innerType,
        {{b.Enum("DB.Quest+KIND", kLib, 2), b.Map(NrbfBuilder::PrimitiveType(NrbfPrimitive::Int32), listType,
                                                  {{NrbfBuilder::Int32(7), quests(7, 3)}, {NrbfBuilder::Int32(1), quests(1, 1)}})},
         {b.Enum("DB.Quest+KIND", kLib, 0), b.Map(NrbfBuilder::PrimitiveType(NrbfPrimitive::Int32), listType, {})}}));
    ExpectRoundTrip(questTable);
    {
        const NrbfGraph back = ReadOne(Write(questTable));
        auto kinds = engine::NrbfMapEntries(back, back.root);
        ASSERT_TRUE(kinds);
        ASSERT_EQ(kinds->size(), 2u);
        auto families = engine::NrbfMapEntries(back, *(*kinds)[0].value);
        ASSERT_TRUE(families);
        ASSERT_EQ(families->size(), 2u);
        auto chain = engine::NrbfListItems(back, *(*families)[0].value);
        ASSERT_TRUE(chain);
        ASSERT_EQ(chain->size(), 3u);
        // Kind 2 and family 7 are both stored first, so index 0 at each level leads here, and the
        // third quest is 7 * 10 + 2.
        EXPECT_EQ(Int(back, engine::NrbfMemberOf(back, *(*chain)[2], "ID")), 72);
        auto empty = engine::NrbfMapEntries(back, *(*kinds)[1].value);  // written without KeyValuePairs
        ASSERT_TRUE(empty);
        EXPECT_TRUE(empty->empty());
    }

    // Each table gets a builder of its own, since a builder collects the objects of one graph.
    NrbfBuilder e;
    std::vector<NrbfValue> rows;
    for (int level = 1; level <= 5; ++level)
        rows.push_back(e.Record("DB.Exp", kLib, {{"Level", NrbfBuilder::Int32(level)}, {"TotalExp", NrbfBuilder::Int32(level * 100)},
                                                 {"DropRate", NrbfBuilder::Single(0.25f * static_cast<float>(level))}}));
    const NrbfGraph expTable = e.Finish(e.List(NrbfBuilder::ClassType("DB.Exp", kLib), std::move(rows)));
    ExpectRoundTrip(expTable);
    {
        const NrbfGraph back = ReadOne(Write(expTable));
        auto items = engine::NrbfListItems(back, back.root);
        ASSERT_TRUE(items);
        ASSERT_EQ(items->size(), 5u);
        // Index 1 is level 2, so the rate is 0.25 * 2. Quarters are exact in a float, so comparing
        // with a double needs no tolerance.
        EXPECT_EQ(engine::NrbfNumber(*engine::NrbfMemberOf(back, *(*items)[1], "DropRate")), 0.5);
    }

    NrbfBuilder f;
    const NrbfGraph filter = f.Finish(f.StringSet({"bad", "worse", "bad2"}));
    ExpectRoundTrip(filter);
    {
        const NrbfGraph back = ReadOne(Write(filter));
        // Sets have their own helper, and the second name checks that insertion order is kept.
        auto names = engine::NrbfSetElements(back, back.root);
        ASSERT_TRUE(names);
        ASSERT_EQ(names->size(), 3u);
        EXPECT_EQ(engine::NrbfString(*(*names)[1]), "worse");
    }
    NrbfBuilder g;
    // An empty set is a separate case because it has no elements to write.
    ExpectRoundTrip(g.Finish(g.StringSet({})));

    // Repeated texts are written once and referred to; the reader gives each place its text.
    NrbfBuilder s;
    // The first entry uses the same text as key and value, so the second use is a repeat within
    // one entry.
    const NrbfGraph strings = s.Finish(s.Map(NrbfBuilder::StringType(), NrbfBuilder::StringType(),
                                             {{NrbfBuilder::String("Next Update"), NrbfBuilder::String("Next Update")},
                                              {NrbfBuilder::String("+{0}Count:{1}"), NrbfBuilder::String("한국어 {0}")},
                                              {NrbfBuilder::String("Empty"), NrbfBuilder::String("")}}));
    ExpectRoundTrip(strings);
    const auto bytes = Write(strings);
    const NrbfGraph back = ReadOne(bytes);
    auto entries = engine::NrbfMapEntries(back, back.root);
    ASSERT_TRUE(entries);
    // The value is the second use of the text, so it is the one reached through a reference.
    EXPECT_EQ(engine::NrbfString(*(*entries)[0].value), "Next Update");
}

// Fills an NrbfGraph by hand instead of through a builder, to get shapes the other tests lack: one
// object used in several places, an object that refers to itself, members without a declared type
// and long runs of nulls.
TEST(NrbfRoundTrip, SharedAndCyclicObjectsUntypedRecordsNullRunsAndPrimitives) {
    NrbfGraph graph;
    const auto shared = graph.Add(engine::NrbfObject{"Shared", "", true, {}});
    engine::NrbfArray holes{NrbfBuilder::ClassType("Shared", ""), {}};
    holes.elements.emplace_back(shared);
    // Growing the vector adds default values, which are nulls. Elements 1 and 2 are null here, and
    // the next line puts the shared object at index 3.
    holes.elements.resize(3);      // a run of 2 nulls
    holes.elements.emplace_back(shared);
    // Indexes 4 to 299 become null, a run of 296, which is more than the 255 that one byte can
    // count.
    holes.elements.resize(300);    // a run longer than one byte counts
    const auto holesId = graph.Add(std::move(holes));
    // The false flag and the empty member types leave the types undeclared, so each value has to
    // carry its own type in the bytes.
    engine::NrbfObject untyped{"Loose", kLib, false, {}};
    untyped.members.push_back({"a", {}, NrbfBuilder::Int64(-5)});
    untyped.members.push_back({"b", {}, NrbfBuilder::Double(2.5)});
    untyped.members.push_back({"c", {}, NrbfBuilder::String("x")});
    untyped.members.push_back({"d", {}, NrbfValue(holesId)});
    const auto untypedId = graph.Add(std::move(untyped));
    // Works out the id the root will get, so that its "self" member can point to it before it is
    // added. This relies on Add handing out the next index, so nothing else may be added to the
    // graph before the root.
    const engine::NrbfObjectId rootId{static_cast<std::uint32_t>(graph.objects.size())};
    engine::NrbfObject root{"Root", kLib, true, {}};
    auto prim = [](NrbfPrimitive t) { return NrbfBuilder::PrimitiveType(t); };
    // A primitive keeps its value in the slot that fits its kind: signed numbers and booleans in
    // i, unsigned in u, floating point in r, characters and decimals in text. The other slots stay
    // zero or empty.
    auto value = [](NrbfPrimitive t, std::int64_t i, std::uint64_t u, double r, std::string text) {
        return NrbfValue(engine::NrbfPrimitiveValue{t, i, u, r, std::move(text)});
    };
    // Several values would break if read with the wrong sign: 200 does not fit a signed byte,
    // 65000 a signed 16-bit number, nor 4000000000 a signed 32-bit one. The members "again" and
    // "self" have no declared type, while "loose" names the class of the same object that "again"
    // refers to.
    root.members = {
        {"flag", prim(NrbfPrimitive::Boolean), value(NrbfPrimitive::Boolean, 1, 0, 0, "")},
        {"byte", prim(NrbfPrimitive::Byte), value(NrbfPrimitive::Byte, 0, 200, 0, "")},
        {"sbyte", prim(NrbfPrimitive::SByte), value(NrbfPrimitive::SByte, -100, 0, 0, "")},
        {"short", prim(NrbfPrimitive::Int16), value(NrbfPrimitive::Int16, -30000, 0, 0, "")},
        {"ushort", prim(NrbfPrimitive::UInt16), value(NrbfPrimitive::UInt16, 0, 65000, 0, "")},
        {"uint", prim(NrbfPrimitive::UInt32), value(NrbfPrimitive::UInt32, 0, 4000000000u, 0, "")},
        {"ulong", prim(NrbfPrimitive::UInt64), value(NrbfPrimitive::UInt64, 0, ~0ull, 0, "")},
        {"time", prim(NrbfPrimitive::TimeSpan), value(NrbfPrimitive::TimeSpan, 36000000000, 0, 0, "")},
        {"date", prim(NrbfPrimitive::DateTime), value(NrbfPrimitive::DateTime, 0x48D0000000000000, 0, 0, "")},
        {"char", prim(NrbfPrimitive::Char), value(NrbfPrimitive::Char, 0, 0, 0, "한")},
        {"decimal", prim(NrbfPrimitive::Decimal), value(NrbfPrimitive::Decimal, 0, 0, 0, "12.50")},
        {"single", prim(NrbfPrimitive::Single), value(NrbfPrimitive::Single, 0, 0, -0.125, "")},
        {"loose", NrbfBuilder::ClassType("Loose", kLib), NrbfValue(untypedId)},
        {"again", engine::NrbfType{}, NrbfValue(untypedId)},
        {"self", engine::NrbfType{}, NrbfValue(rootId)},
    };
    // Added last, after the objects it refers to, which makes the id worked out above come true.
    graph.root = graph.Add(std::move(root));
    ExpectRoundTrip(graph);

    const NrbfGraph back = ReadOne(Write(graph));
    const auto* rootObject = back.ObjectOf(back.root);
    ASSERT_NE(rootObject, nullptr);
    // The cycle has to close on the root itself, not on a copy of it.
    EXPECT_EQ(*rootObject->Member("self"), back.root);
    // Both members must refer to one object after reading. Writing it out twice would give equal
    // content but different references.
    EXPECT_EQ(*rootObject->Member("loose"), *rootObject->Member("again"));
    const auto* array = back.ArrayOf(*back.ObjectOf(*rootObject->Member("loose"))->Member("d"));
    ASSERT_NE(array, nullptr);
    ASSERT_EQ(array->elements.size(), 300u);
    // Indexes 0 and 3 held the shared object, and the two nulls between them must not have moved
    // it.
    EXPECT_EQ(array->elements[0], array->elements[3]);
    // The long run reaches the last element, so the array keeps its full length with nulls at the
    // end.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(array->elements[299]));
}

// Message i is a list of i + 1 numbers, so the sizes run from 1 to 10, and a skipped, repeated or
// swapped message shows up as a wrong size.
TEST(NrbfRoundTrip, ConsecutiveMessagesAreReadInOrder) {
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 10; ++i) {
        NrbfBuilder b;
        std::vector<NrbfValue> items;
        for (int k = 0; k <= i; ++k) items.push_back(NrbfBuilder::Int32(k));
        // WriteNrbf appends to the vector, so the messages lie back to back with nothing between
        // them.
        auto written = engine::WriteNrbf(b.Finish(b.List(NrbfBuilder::PrimitiveType(NrbfPrimitive::Int32), std::move(items))), bytes);
        ASSERT_TRUE(written);
    }
    // Created after the last write: a span taken earlier would not cover the later messages and
    // could dangle once the vector grew.
    engine::NrbfReader reader(bytes, "db");
    for (int i = 0; i < 10; ++i) {
        auto graph = reader.Next();
        ASSERT_TRUE(graph) << graph.error().message;
        auto items = engine::NrbfListItems(*graph, graph->root);
        ASSERT_TRUE(items);
        EXPECT_EQ(items->size(), static_cast<std::size_t>(i + 1));
    }
    // True only if each Next consumed its own message up to the end record and no further.
    EXPECT_TRUE(reader.AtEnd());
    // Reading past the last message is an error, not an empty graph, so a caller that loops has to
    // check AtEnd first.
    EXPECT_FALSE(reader.Next());
}

// Three graphs that must be refused: a root that is a plain number and not an object, a root id of
// 4 in a graph without objects, and a member declared as Int32 that holds a string.
TEST(NrbfRoundTrip, WriterRefusesGraphsItCannotWrite) {
    NrbfGraph primitiveRoot;
    primitiveRoot.root = NrbfBuilder::Int32(1);
    NrbfGraph dangling;
    dangling.root = engine::NrbfObjectId{4};
    NrbfGraph mistyped;
    mistyped.root = mistyped.Add(engine::NrbfObject{"R", "", true, {{"n", NrbfBuilder::PrimitiveType(NrbfPrimitive::Int32), NrbfBuilder::String("no")}}});
    for (const NrbfGraph* graph : {&primitiveRoot, &dangling, &mistyped}) {
        // Starts with two bytes already in place, as when messages are appended to one buffer, so
        // that a failed write can be seen to leave the earlier content at its old length.
        std::vector<std::uint8_t> bytes{1, 2};
        EXPECT_FALSE(engine::WriteNrbf(*graph, bytes));
        EXPECT_EQ(bytes.size(), 2u);  // nothing appended
    }
}

}  // namespace
