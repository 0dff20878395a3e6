// The outputs of one build: which can be kept from the previous build (same input fingerprint, file
// unchanged on disk), which are made anew, and, once the whole build has succeeded, writing the ones
// whose bytes changed, removing the ones no longer made and recording the new state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "tools/rhythm_content/build_state.h"

namespace rhythm_content {

struct BuildReport {
    int made = 0;       // outputs made (their inputs changed)
    int unchanged = 0;  // outputs whose inputs did not change
    int written = 0;    // files whose bytes changed on disk
    int removed = 0;    // files of an earlier build that this one no longer makes
};

class OutputSet {
public:
    using Bytes = std::vector<std::uint8_t>;
    struct Made {
        std::int32_t size = 0;
        std::string md5;
    };
    using Log = std::function<void(const std::string&)>;

    OutputSet(std::filesystem::path out, std::filesystem::path assets, Log log);

    // A fingerprint of input files (their names relative to the assets folder and their bytes) and of
    // any further text that decides the output.
    engine::Result<std::string> Fingerprint(const std::vector<std::filesystem::path>& inputs, const std::string& extra) const;

    // The output at `rel` (relative to the output folder): kept when the previous build made it from the
    // same fingerprint and the file is unchanged, else made by `produce`.
    engine::Result<Made> Make(const std::string& rel, const std::string& fingerprint,
                              const std::function<engine::Result<Bytes>()>& produce);
    // A cheap output made every time; only its bytes decide whether it is written.
    engine::Result<Made> Always(const std::string& rel, const Bytes& bytes);

    // The bytes of an output of this build, made now or kept.
    engine::Result<Bytes> BytesOf(const std::string& rel) const;

    // Writes what changed, removes what is no longer made, records the state. Nothing touches the
    // output folder before this, so a failed build leaves it as the previous build left it. Earlier
    // outputs for which `owned` is false (another build's folder) are neither removed nor forgotten.
    engine::Status Commit(const std::function<bool(const std::string& rel)>& owned);

    const BuildReport& report() const { return report_; }

private:
    engine::Result<Made> Store(const std::string& rel, const std::string& fingerprint, const Bytes& bytes);
    void Say(const std::string& line) const {
        if (log_) log_(line);
    }

    std::filesystem::path out_, assets_;
    Log log_;
    BuildState previous_, next_;
    std::map<std::string, Bytes> pending_;
    BuildReport report_;
};

}  // namespace rhythm_content
