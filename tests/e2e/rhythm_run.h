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

// Runs rhythm with a data folder of its own and the demo content.
inline RunOutcome Rhythm(const std::string& name, const std::vector<std::string>& args) {
    const auto dir = std::filesystem::temp_directory_path() / ("rhythm-e2e-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "data");
    std::string command = Quote(RHYTHM_BIN);
    for (const auto& a : args) command += " " + Quote(a);
    command += " --data " + Quote((dir / "data").string()) + " --content " + Quote(RHYTHM_E2E_CONTENT);
    command += " > " + Quote((dir / "out").string()) + " 2> " + Quote((dir / "err").string());
    RunOutcome run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto read = [](const std::filesystem::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    run.out = read(dir / "out");
    run.err = read(dir / "err");
    std::istringstream lines(run.out);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    run.result = nlohmann::json::parse(last, nullptr, false);
    std::filesystem::remove_all(dir);
    return run;
}

}  // namespace e2e
