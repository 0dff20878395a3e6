// Reading a song table of the size the content carries (a map of records with nested level maps), as
// the login scene does once per run.
#include <benchmark/benchmark.h>

#include "engine/codec/nrbf_builder.h"
#include "engine/codec/nrbf_collections.h"
#include "engine/codec/nrbf_reader.h"
#include "engine/codec/nrbf_writer.h"

namespace {

// Builds a map of song records with NrbfBuilder, serialises it to bytes once, and then times
// reading those bytes back into a graph and listing the root map's entries. The content follows
// from the row index alone, so a given song count yields the same table on each run.
std::vector<std::uint8_t> SongTable(int songs) {
    engine::NrbfBuilder b;
    const std::string lib = "Game";
    std::vector<std::pair<engine::NrbfValue, engine::NrbfValue>> rows;
    for (int i = 0; i < songs; ++i) {
        // Counting from 1000 keeps the ids equally long: the larger run of 2000 songs goes from
        // s1000 to s2999.
        const std::string id = "s" + std::to_string(1000 + i);
        std::vector<engine::NrbfValue> levels;
        // Five levels per song: 3, 6, 9, 12 and 15.
        for (int l = 1; l <= 5; ++l) levels.push_back(engine::NrbfBuilder::Int32(l * 3));
        auto list = b.List(engine::NrbfBuilder::PrimitiveType(engine::NrbfPrimitive::Int32), std::move(levels));
        // The nested map has a single entry, enum value 0 leading to the level list, so each
        // record adds a map, a list and an enum key to the graph.
        auto map = b.Map(engine::NrbfBuilder::ClassType("DB.Song+STEP", lib), engine::NrbfBuilder::ClassType("List", ""),
                         {{b.Enum("DB.Song+STEP", lib, 0), list}});
        rows.emplace_back(engine::NrbfBuilder::String(id),
                          b.Record("DB.Song", lib, {{"ID", engine::NrbfBuilder::String(id)}, {"Bpm", engine::NrbfBuilder::String("140")},
                                                    {"TitleEng", engine::NrbfBuilder::String("Title " + id)},
                                                    {"Channel", engine::NrbfBuilder::Int32(i % 16)},
                                                    {"LockType", b.Enum("DB.Song+LOCK_TYPE", lib, i % 5)}, {"Levels", map}}));
    }
    std::vector<std::uint8_t> bytes;
    (void)engine::WriteNrbf(b.Finish(b.Map(engine::NrbfBuilder::StringType(), engine::NrbfBuilder::ClassType("DB.Song", lib), std::move(rows))), bytes);
    return bytes;
}

void BM_ReadSongTable(benchmark::State& state) {
    const auto bytes = SongTable(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine::NrbfReader reader(bytes, "db");
        auto graph = reader.Next();
        // Kept inside the timed loop, so the figure covers walking the map as well as parsing.
        auto entries = engine::NrbfMapEntries(*graph, graph->root);
        benchmark::DoNotOptimize(entries);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
// Two sizes, so that comparing their bytes per second shows whether the cost grows faster than the
// table.
BENCHMARK(BM_ReadSongTable)->Arg(100)->Arg(2000);

}  // namespace
