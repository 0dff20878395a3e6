// A readable, indented text of an NrbfGraph walked from its root: for diagnostics, the content
// tool's dump command and for comparing graphs by shape (object and array indices do not appear).
#pragma once

#include <string>

#include "engine/codec/nrbf_graph.h"

namespace engine {

std::string DumpNrbf(const NrbfGraph& graph);

}  // namespace engine
