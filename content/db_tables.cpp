// Message by message: each message is read whole by the NRBF reader (which checks every byte), then
// its root is walked by the row codec; either failure names the table and where its message began.
#include "content/db_tables.h"

#include "engine/codec/nrbf_reader.h"
#include "engine/codec/nrbf_writer.h"

namespace content {
namespace {

// Converts between plain bytes and tables, one message per table. A single reader moves through
// the buffer and each ReadMessage call takes the next message, so the order of calls is the file
// format: ReadDBTables, WriteDBTables and kTableNames must agree on it. ReadMessage notes the
// offset before the reader advances, so that an error points at the message's first byte. Append
// is the opposite direction and adds one message to the end of the output.
template <class T>
engine::Status ReadMessage(engine::NrbfReader& reader, const std::string& source, std::string_view table, T& out) {
    const std::size_t start = reader.offset();
    const std::string where = source + ": " + std::string(table) + " (message at byte " + std::to_string(start) + ")";
    if (reader.AtEnd()) return engine::Error{where + ": the file ends before this table"};
    auto graph = reader.Next();
    if (!graph) return engine::Error{where + ": " + graph.error().message};
    return nrbf::Decode(*graph, graph->root, out, where);
}

// The file holds a multi-map as a plain map. It is decoded into a local first, so `out` is
// assigned only after the whole message was good.
template <class T>
engine::Status ReadMultiMap(engine::NrbfReader& reader, const std::string& source, std::string_view table, T& out) {
    typename T::Map map;
    if (auto r = ReadMessage(reader, source, table, map); !r) return r;
    out.Assign(std::move(map));
    return {};
}

// A fresh builder for each value makes every message complete in itself, as the reader takes them
// one at a time.
template <class T>
engine::Status Append(const T& value, std::vector<std::uint8_t>& out) {
    engine::NrbfBuilder builder;
    const engine::NrbfValue root = nrbf::Encode(builder, value);
    return engine::WriteNrbf(builder.Finish(root), out);
}

}  // namespace

engine::Result<DBTables> ReadDBTables(std::span<const std::uint8_t> plain, const std::string& sourceName) {
    engine::NrbfReader reader(plain, sourceName);
    DBTables t;
    // The first failure stays in `r` and skips the remaining reads, since the next table can only
    // be found after the one before it. The partly filled `t` is then dropped. The index into
    // kTableNames affects only the error text; the position in this chain decides which message a
    // table gets.
    engine::Status r = ReadMessage(reader, sourceName, kTableNames[0], t.DailyCheckTable);
    if (r) r = ReadMessage(reader, sourceName, kTableNames[1], t.DailyCheckSongTable);
    if (r) r = ReadMessage(reader, sourceName, kTableNames[2], t.SongTable);
    if (r) r = ReadMultiMap(reader, sourceName, kTableNames[3], t.QuestTable);
    if (r) r = ReadMessage(reader, sourceName, kTableNames[4], t.ResourcePathTable);
    if (r) r = ReadMultiMap(reader, sourceName, kTableNames[5], t.ShopTable);
    if (r) r = ReadMessage(reader, sourceName, kTableNames[6], t.ExpTable);
    if (r) r = ReadMessage(reader, sourceName, kTableNames[7], t.FilterTable);
    if (r) r = ReadMessage(reader, sourceName, kTableNames[8], t.CheerTable);
    if (r) r = ReadMessage(reader, sourceName, kTableNames[9], t.LoadingTable);
    if (!r) return engine::Error{r.error().message};
    return t;
}

engine::Result<StringTable> ReadStringTable(std::span<const std::uint8_t> plain, const std::string& sourceName) {
    engine::NrbfReader reader(plain, sourceName);
    StringTable table;
    if (auto r = ReadMessage(reader, sourceName, "StringTable", table); !r) return engine::Error{r.error().message};
    return table;
}

// The filter words come from `filterOrder` alone and t.FilterTable is not consulted, so the caller
// must pass the complete set.
engine::Result<std::vector<std::uint8_t>> WriteDBTables(const DBTables& t, const std::vector<std::string>& filterOrder) {
    std::vector<std::uint8_t> out;
    engine::Status r = Append(t.DailyCheckTable, out);
    if (r) r = Append(t.DailyCheckSongTable, out);
    if (r) r = Append(t.SongTable, out);
    if (r) r = Append(t.QuestTable.map(), out);
    if (r) r = Append(t.ResourcePathTable, out);
    if (r) r = Append(t.ShopTable.map(), out);
    if (r) r = Append(t.ExpTable, out);
    // Written out by hand because Append has no way to pass an order; it must stay eighth, between
    // ExpTable and CheerTable.
    if (r) {
        engine::NrbfBuilder builder;
        const engine::NrbfValue root = nrbf::EncodeSet(builder, filterOrder);
        r = engine::WriteNrbf(builder.Finish(root), out);
    }
    if (r) r = Append(t.CheerTable, out);
    if (r) r = Append(t.LoadingTable, out);
    if (!r) return engine::Error{r.error().message};
    return out;
}

// One message and nothing else, which is what ReadStringTable takes back.
engine::Result<std::vector<std::uint8_t>> WriteStringTable(const StringTable& table) {
    std::vector<std::uint8_t> out;
    if (auto r = Append(table, out); !r) return engine::Error{r.error().message};
    return out;
}

}  // namespace content
