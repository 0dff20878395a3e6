// One play of a chart by the real game client, in a child process of this one: the child runs the
// program's own entry point with --stage, the automatic player, headless and in virtual time, and
// writes its per-frame CPU record; the parent keeps the record, the result line and the child's peak
// resident memory.
#pragma once

#include <string>

#include "bench/stage/frame_times.h"
#include "engine/core/result.h"

namespace bench {

struct StagePlayRequest {
    std::string song = "s007";
    std::string type = "single";
    int level = 19;
    std::string content;       // the built demo content
    std::string serverExe;     // rhythm-server, to make a coupon that unlocks a locked song (empty: none)
    bool nullRenderer = false; // no drawing at all (the draw column is then only the loop's bookkeeping)
};

struct StagePlayResult {
    FrameTimes frames;
    long peakRssKb = 0;        // the child's, from wait4
    std::string resultLine;    // the client's JSON result
};

class StagePlay {
public:
    // Fails when the coupon cannot be made, the child does not exit 0, or it left no frame record;
    // the message carries the end of the client's stderr.
    static engine::Result<StagePlayResult> Run(const StagePlayRequest& request);
};

}  // namespace bench
