// Hand-made MS-NRBF bytes: records the writer does not produce (forward references to objects written
// later, strings shared by reference, primitive BinaryArrays, libraries declared between members) and
// malformed input, which must fail with the offset of the fault and never read out of range.
#include <gtest/gtest.h>

#include "engine/codec/nrbf_builder.h"
#include "engine/codec/nrbf_collections.h"
#include "engine/codec/nrbf_reader.h"
#include "engine/codec/nrbf_writer.h"
#include "tests/engine/codec/nrbf_bytes.h"

namespace {

using test::NrbfBytes;

// Parses one message from hand-built bytes and returns its graph or an error, so that a test can
// spell out a byte layout and check what the reader makes of it. Tests chain NrbfBytes calls,
// which append fields in order with integers in little-endian form, and pass the result here. The
// name "fixture" given to the reader is the prefix that the malformed cases expect on their
// errors. Two tests decode valid messages; the others need a failure, by a wrong byte, a cut or a
// limit.
engine::Result<engine::NrbfGraph> Read(const NrbfBytes& b, engine::NrbfLimits limits = {}) {
    engine::NrbfReader reader(b.bytes, "fixture", limits);
    return reader.Next();
}

TEST(NrbfFixture, ForwardReferencesAndSharedStringsResolveAfterTheMessageEnds) {
    NrbfBytes b;
    // The header names object 1 as the root unless told otherwise, so the class record with id 1
    // below becomes the root.
    b.header();
    b.u8(12).i32(2).str("Game");                                                    // library
    b.u8(5).i32(1).str("DB.Holder").i32(3).str("Name").str("Other").str("Again");  // class with types
    // The type bytes of all three members come first, then the extra data of those that need it.
    // Only the Class member does: its name and library 2. The final 2 is the library of DB.Holder
    // itself.
    b.u8(1).u8(4).u8(1).str("DB.Thing").i32(2).i32(2);                             // String, Class, String; library 2
    b.u8(6).i32(3).str("shared");                                                  // Name
    // No object 4 exists yet at this point, so the reader has to keep the reference and resolve it
    // later.
    b.u8(9).i32(4);                                                                // Other → later object
    b.u8(9).i32(3);                                                                // Again → the string
    // One member of type Primitive (0) and kind Int32 (8), then library 2 and the bare value 42,
    // which needs no record byte because its type is declared.
    b.u8(5).i32(4).str("DB.Thing").i32(1).str("Value").u8(0).u8(8).i32(2).i32(42); // written after the root
    b.end();
    auto graph = Read(b);
    ASSERT_TRUE(graph) << graph.error().message;
    const auto* root = graph->ObjectOf(graph->root);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->className, "DB.Holder");
    EXPECT_EQ(root->libraryName, "Game");
    EXPECT_EQ(engine::NrbfString(*root->Member("Name")), "shared");
    EXPECT_EQ(engine::NrbfString(*root->Member("Again")), "shared");
    const auto* other = engine::NrbfMemberOf(*graph, graph->root, "Other");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(engine::NrbfInteger(*graph, *engine::NrbfMemberOf(*graph, *other, "Value")), 42);
}

TEST(NrbfFixture, PrimitiveBinaryArraysUntypedRecordsAndLateLibraries) {
    NrbfBytes b;
    b.header();
    b.u8(4).i32(1).str("Box").i32(3).str("Numbers").str("Tag").str("Loose");
    // Object members carry no extra data, so the name and library id after the three type bytes
    // belong to the Class member alone.
    b.u8(2).u8(4).u8(2).str("Lib.Tag").i32(7);                      // Object, Class (library 7 not yet declared), Object
    // Object 2 is a single-dimension array: shape 0, rank 1, length 3, element type Primitive,
    // kind Int32. The elements follow as bare four-byte values.
    b.u8(7).i32(2).u8(0).i32(1).i32(3).u8(0).u8(8).i32(1).i32(2).i32(3);  // BinaryArray of Int32
    // A library record is not a member value: the next record still fills Tag.
    b.u8(12).i32(7).str("Lib");                                     // declared between members
    b.u8(5).i32(3).str("Lib.Tag").i32(0).i32(7);
    b.u8(3).i32(4).str("Lib.Loose").i32(2).str("p").str("q").i32(7); // class without member types
    // With no declared member types each value brings its own: record 8, kind 11 (Single), then
    // the bytes of 0x3F800000 with the lowest first.
    b.u8(8).u8(11).u8(0).u8(0).u8(0x80).u8(0x3F);                    // 1.0f, primitive with its type
    b.u8(10);
    b.end();
    auto graph = Read(b);
    ASSERT_TRUE(graph) << graph.error().message;
    const auto* numbers = graph->ArrayOf(*engine::NrbfMemberOf(*graph, graph->root, "Numbers"));
    ASSERT_NE(numbers, nullptr);
    ASSERT_EQ(numbers->elements.size(), 3u);
    EXPECT_EQ(engine::NrbfInteger(*graph, numbers->elements[2]), 3);
    const auto* tag = graph->ObjectOf(*engine::NrbfMemberOf(*graph, graph->root, "Tag"));
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->libraryName, "Lib");
    const auto* loose = engine::NrbfMemberOf(*graph, graph->root, "Loose");
    EXPECT_EQ(engine::NrbfNumber(*engine::NrbfMemberOf(*graph, *loose, "p")), 1.0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(*engine::NrbfMemberOf(*graph, *loose, "q")));
}

TEST(NrbfFixture, MalformedInputFailsWithTheOffsetOfTheFault) {
    struct Case {
        const char* what;
        NrbfBytes bytes;
        std::string message;  // a part of the failure text
    };
    // The return type is deduced as a value, so the lambda hands out a copy and not the reference
    // to a dead temporary that header() gives. The header takes 1 + 4 * 4 = 17 bytes, which puts
    // the first record of these cases at byte 17.
    auto start = [] { return NrbfBytes().header(); };
    // The offset points at the faulty field or record. In the duplicate case the array record
    // takes bytes 17 to 25 (type, id, length), so the string that reuses id 1 starts at 26. In the
    // missing library case the library id itself sits at byte 28, after the type, id, name and
    // member count.
    const std::vector<Case> cases = {
        {"empty", NrbfBytes(), "at byte 0"},
        {"no header", NrbfBytes().u8(6).i32(1).str("x").end(), "header record at byte 0"},
        {"version", NrbfBytes().u8(0).i32(1).i32(-1).i32(2).i32(0).end(), "version 2.0"},
        {"no end", start().u8(6).i32(1).str("x"), "unexpected end of data"},
        {"root missing", start().u8(6).i32(2).str("x").end(), "root object 1 not found"},
        {"undefined reference", start().u8(4).i32(1).str("R").i32(1).str("m").u8(2).u8(9).i32(99).end(),
         "undefined object 99 at byte 31"},
        {"string past end", start().u8(6).i32(1).u8(50).u8('a').end(), "passes the end of data at byte 22"},
        {"string length of six bytes", start().u8(6).i32(1).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(1).end(),
         "longer than five bytes at byte 22"},
        {"negative array length", start().u8(16).i32(1).i32(-1).end(), "negative array length at byte 22"},
        {"primitive array past end", start().u8(15).i32(1).i32(1000).u8(8).i32(0).end(), "primitives passes the end"},
        {"duplicate id", start().u8(16).i32(1).i32(2).u8(6).i32(1).str("a").u8(10).end(), "id 1 used twice at byte 26"},
        {"unknown record", start().u8(99).end(), "record type 99 at byte 17"},
        {"method call", start().u8(21).end(), "record type 21 at byte 17"},
        {"null run past end", start().u8(16).i32(1).i32(3).u8(13).u8(4).end(), "passes the end of the array at byte 26"},
        {"null run outside array", start().u8(4).i32(1).str("R").i32(1).str("m").u8(2).u8(13).u8(2).end(), "outside an array"},
        {"metadata missing", start().u8(1).i32(1).i32(5).end(), "class metadata 5 not found at byte 17"},
        {"library missing", start().u8(3).i32(1).str("C").i32(0).i32(3).end(), "library 3 is not defined at byte 28"},
        {"member count past end", start().u8(4).i32(1).str("R").i32(1000).end(), "member count passes the end"},
        {"unknown primitive", start().u8(8).u8(4).end(), "unknown primitive type 4"},
        {"unknown member type", start().u8(4).i32(1).str("R").i32(1).str("m").u8(9).end(), "unknown member type 9"},
        {"rectangular array", start().u8(7).i32(1).u8(2).i32(2).i32(1).i32(1).u8(2).end(), "unsupported array shape"},
        {"bad char", start().u8(15).i32(1).i32(1).u8(3).u8(0xFF).end(), "lead byte"},
    };
    for (const auto& c : cases) {
        auto graph = Read(c.bytes);
        ASSERT_FALSE(graph) << c.what;
        EXPECT_NE(graph.error().message.find(c.message), std::string::npos) << c.what << ": " << graph.error().message;
        // Searching backwards from position 0 matches only at the start, so this checks for a
        // prefix.
        EXPECT_EQ(graph.error().message.rfind("fixture: ", 0), 0u) << c.what;
    }
}

TEST(NrbfFixture, EveryTruncationOfAValidMessageFailsCleanly) {
    engine::NrbfBuilder b;
    std::vector<engine::NrbfValue> items;
    for (int i = 0; i < 3; ++i) items.push_back(b.Record("DB.Exp", "Lib", {{"Level", engine::NrbfBuilder::Int32(i)}, {"Name", engine::NrbfBuilder::String("n")}}));
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(engine::WriteNrbf(b.Finish(b.List(engine::NrbfBuilder::ClassType("DB.Exp", "Lib"), std::move(items))), bytes));
    // The full length is left out, since the whole message is valid. Each shorter length, from
    // none at all, lacks at least the end record.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        engine::NrbfReader reader(std::span(bytes.data(), length), "cut");
        EXPECT_FALSE(reader.Next()) << length;
    }
}

TEST(NrbfFixture, LimitsBoundMemoryAndNesting) {
    // Two billion nulls are five bytes.
    auto nulls = Read(NrbfBytes().header().u8(16).i32(1).i32(0x7FFFFFFF).u8(14).i32(0x7FFFFFFF).end());
    // The array length and the run of nulls agree, so the run fits the array and the failure has
    // to come from the limit on the count.
    ASSERT_FALSE(nulls);
    EXPECT_NE(nulls.error().message.find("too many"), std::string::npos);

    NrbfBytes deep;
    deep.header();
    // Each array has one element, which is the next array. The bytes stop after the hundredth, so
    // a reader that accepted this depth would fail with a different message, about missing data.
    for (int i = 1; i <= 100; ++i) deep.u8(16).i32(i).i32(1);  // arrays inside arrays
    auto nested = Read(deep);
    ASSERT_FALSE(nested);
    EXPECT_NE(nested.error().message.find("nested too deeply"), std::string::npos);
}

}  // namespace
