// JSON records: the writer's order and forms, and the lenient reader.
#include "engine/codec/json_record.h"

#include <gtest/gtest.h>

namespace sample {

// Writes sample records as JSON text and reads them back, pinning the exact layout of the output
// and what the reader makes of bad input. RECORD_FIELDS names a struct's members for WriteRecord
// and ReadRecord, and Packet mixes plain values, an enum, lists and nested records. The reader
// starts from a Packet with its initial values, and these are what a missing or mistyped field is
// checked against.
enum class Kind { None = 0, Gold = 3, Negative = -2 };

struct Item {
    int id = 0;
    std::string name;
};
RECORD_FIELDS(Item, id, name)

struct Packet {
    std::string strSongIndex;
    // Not zero, so that a field the reader left alone can be told from one it set to zero.
    int nStepLevel = 7;
    float Accuracy = 0;
    bool Portrait = false;
    Kind eKind = Kind::None;
    std::vector<int> Levels;
    Item Main;
    std::vector<Item> Items;
    long long Big = 0;
};
RECORD_FIELDS(Packet, strSongIndex, nStepLevel, Accuracy, Portrait, eKind, Levels, Main, Items, Big)

struct Empty {};
RECORD_FIELDS(Empty)

}  // namespace sample

namespace {

TEST(JsonRecord, WritesFieldsIndentedInDeclarationOrderWithEnumsAsIntegers) {
    sample::Packet p;
    p.strSongIndex = "s01";
    p.nStepLevel = 12;
    p.Accuracy = 0.1f;
    p.Portrait = true;
    p.eKind = sample::Kind::Negative;
    p.Levels = {1, 2};
    p.Main = {5, "m"};
    p.Items = {{1, "a"}};
    p.Big = 1LL << 40;
    // The float 0.1f is expected in its short form, not widened to 0.10000000149, and 1 << 40 in
    // full, past the int range.
    const std::string expected = R"({
    "strSongIndex": "s01",
    "nStepLevel": 12,
    "Accuracy": 0.1,
    "Portrait": true,
    "eKind": -2,
    "Levels": [
        1,
        2
    ],
    "Main": {
        "id": 5,
        "name": "m"
    },
    "Items": [
        {
            "id": 1,
            "name": "a"
        }
    ],
    "Big": 1099511627776
})";
    EXPECT_EQ(engine::WriteRecord(p), expected);
    EXPECT_EQ(engine::WriteRecord(sample::Empty{}), "{}");
}

TEST(JsonRecord, RoundTripsEveryFieldKind) {
    sample::Packet p;
    p.strSongIndex = "한글 \"quoted\"\n";
    p.nStepLevel = -3;
    p.Accuracy = 97.25f;
    p.Portrait = true;
    p.eKind = sample::Kind::Gold;
    p.Levels = {3, 1, 4};
    p.Main = {9, "x"};
    p.Items = {{1, "a"}, {2, "b"}};
    const auto back = engine::ReadRecord<sample::Packet>(engine::WriteRecord(p));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->strSongIndex, p.strSongIndex);
    EXPECT_EQ(back->nStepLevel, -3);
    EXPECT_EQ(back->Accuracy, 97.25f);
    EXPECT_TRUE(back->Portrait);
    EXPECT_EQ(back->eKind, sample::Kind::Gold);
    EXPECT_EQ(back->Levels, p.Levels);
    EXPECT_EQ(back->Main.name, "x");
    ASSERT_EQ(back->Items.size(), 2u);
    EXPECT_EQ(back->Items[1].id, 2);
}

TEST(JsonRecord, ReadsLenientlyMissingUnknownAndMistypedFieldsKeepInitialValues) {
    const auto p = engine::ReadRecord<sample::Packet>(
        R"({"Unknown": [1, {"x": 2}], "strSongIndex": 5, "Portrait": true, "nStepLevel": 3000000000,
            "Levels": [1, "two", 3], "Main": {"name": "n", "extra": null}, "eKind": 3})");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->strSongIndex, "");   // a number where a string was declared
    EXPECT_EQ(p->nStepLevel, 7);      // out of the int range
    EXPECT_TRUE(p->Portrait);
    EXPECT_EQ(p->Accuracy, 0.0f);     // missing
    // A bad element becomes 0 and keeps its place, so the elements after it do not shift.
    EXPECT_EQ(p->Levels, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(p->Main.id, 0);
    EXPECT_EQ(p->Main.name, "n");
    EXPECT_EQ(p->eKind, sample::Kind::Gold);
}

TEST(JsonRecord, TextThatIsNotAJsonObjectReadsAsNothing) {
    // Each text fails as a whole, even the one that opens with a valid object. Blanks around an
    // object are accepted, as the last check shows.
    for (const char* text : {"", "[]", "\"text\"", "42", "null", "{\"a\":", "<html>404</html>", "{} trailing"})
        EXPECT_FALSE(engine::ReadRecord<sample::Packet>(text)) << text;
    EXPECT_TRUE(engine::ReadRecord<sample::Packet>(" {} "));
}

}  // namespace
