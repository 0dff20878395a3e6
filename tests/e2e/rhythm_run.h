// Runs `rhythm` as a program, in a data folder of its own with the demo content: its exit code, standard
// output and error, and the last line of the output read as JSON.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace e2e {

struct RunOutcome {
    int exitCode = -1;
    std::string out, err;
    nlohmann::json result;  // the last line of standard output, when it is JSON
};

inline std::string Quote(const std::string& s) { return "'" + s + "'"; }

// Runs rhythm over the data folder `data` (kept) and the demo content; `input` is its standard input.
inline RunOutcome RhythmAt(const std::filesystem::path& data, const std::vector<std::string>& args,
                           const std::string& input = "") {
    std::filesystem::create_directories(data);
    const auto io = data.parent_path() / (data.filename().string() + "-io");
    std::filesystem::create_directories(io);
    std::ofstream(io / "in") << input;
    std::string command = Quote(RHYTHM_BIN);
    for (const auto& a : args) command += " " + Quote(a);
    command += " --data " + Quote(data.string()) + " --content " + Quote(RHYTHM_E2E_CONTENT);
    command += " < " + Quote((io / "in").string());
    command += " > " + Quote((io / "out").string()) + " 2> " + Quote((io / "err").string());
    RunOutcome run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    run.out = read(io / "out");
    run.err = read(io / "err");
    std::istringstream lines(run.out);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    run.result = nlohmann::json::parse(last, nullptr, false);
    std::filesystem::remove_all(io);
    return run;
}

// A folder of this test's own under the temporary folder, removed with the object.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / ("rhythm-e2e-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// Runs rhythm with a data folder of its own (removed afterwards) and the demo content.
inline RunOutcome Rhythm(const std::string& name, const std::vector<std::string>& args, const std::string& input = "") {
    const TempDir dir(name);
    return RhythmAt(dir.path / "data", args, input);
}

}  // namespace e2e
