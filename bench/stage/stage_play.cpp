// Running one play in a child process and collecting what it left behind.
#include "bench/stage/stage_play.h"

#include <cstdio>
#include <filesystem>
#include <vector>

#include "bench/stage/client_run.h"

namespace bench {
namespace {

// Returns what the admin command prints on its standard output, trimmed; its standard error goes
// to admin.err, to be quoted if the command fails.
engine::Result<std::string> MakeCoupon(const StagePlayRequest& r, const std::filesystem::path& work) {
    // The store is server.db in the work folder, the same folder Run hands to the client as
    // --data, so the coupon has to exist before the client starts.
    const std::string command = "'" + r.serverExe + "' admin --store 'sqlite:" + (work / "server.db").string() +
                                "' coupon create --reward-type 3 --reward-value 1 --reward-sub '" + r.song +
                                "' 2>'" + (work / "admin.err").string() + "'";
    std::FILE* p = popen(command.c_str(), "r");
    if (!p) return engine::Error{"cannot run " + r.serverExe};
    std::string out;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, p)) out += buffer;
    // pclose gives the command's wait status, which is 0 only for a normal exit with code 0; a
    // success that printed nothing also counts as a failure below.
    const int status = pclose(p);
    out = Trimmed(out);
    if (status != 0 || out.empty())
        return engine::Error{r.serverExe + " admin coupon create failed: " + Tail(ReadAll(work / "admin.err"))};
    return out;
}

}  // namespace

engine::Result<StagePlayResult> StagePlay::Run(const StagePlayRequest& r) {
    auto folder = MakeWorkFolder("stage_play");
    if (!folder) return folder.error();
    const std::filesystem::path work = *folder;

    // The frames.txt path must match the one RunClient reads back from the work folder.
    std::vector<std::string> args = {"rhythm", "--stage", r.song, "--type", r.type, "--level",
                                     std::to_string(r.level), "--auto", "--headless", "--virtual-time",
                                     "--frame-times", (work / "frames.txt").string(), "--data", work.string(),
                                     "--content", r.content};
    if (r.nullRenderer) args.push_back("--null-renderer");
    if (!r.serverExe.empty()) {
        auto coupon = MakeCoupon(r, work);
        if (!coupon) return coupon.error();
        args.push_back("--coupon");
        args.push_back(*coupon);
    }

    auto run = RunClient(std::move(args), work);
    if (!run) return run.error();
    StagePlayResult result;
    result.frames = std::move(run->frames);
    result.peakRssKb = run->peakRssKb;
    result.resultLine = run->standardOut;
    // Reached only on success: each earlier error return leaves the folder in place for
    // inspection. With the error_code overload, a failed removal does not throw away a finished
    // result.
    std::error_code ignored;
    std::filesystem::remove_all(work, ignored);
    return result;
}

}  // namespace bench
