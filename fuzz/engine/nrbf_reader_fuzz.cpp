// Feeds arbitrary bytes to the MS-NRBF reader as a stream of messages, and walks what it accepts
// through the collection readers and the dump, which must hold for any accepted graph.
#include <cstddef>
#include <cstdint>

#include "engine/codec/nrbf_collections.h"
#include "engine/codec/nrbf_dump.h"
#include "engine/codec/nrbf_reader.h"
#include "engine/codec/nrbf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::NrbfLimits limits;
    limits.maxValues = 1u << 16;
    engine::NrbfReader reader(std::span(data, size), "fuzz", limits);
    for (int message = 0; message < 16 && !reader.AtEnd(); ++message) {
        auto graph = reader.Next();
        if (!graph) break;
        (void)engine::DumpNrbf(*graph);
        (void)engine::NrbfMapEntries(*graph, graph->root);
        (void)engine::NrbfListItems(*graph, graph->root);
        (void)engine::NrbfSetElements(*graph, graph->root);
        std::vector<std::uint8_t> bytes;
        (void)engine::WriteNrbf(*graph, bytes);
    }
    return 0;
}
