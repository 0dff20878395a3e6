// server_load: simulated players against rhythm-server on 127.0.0.1, started here (on SQLite, or one
// or more processes on one PostgreSQL database) or already running. Prints one JSON line with the
// sustained rate of save_game_result.php after the warm-up, latency per endpoint and every failure.
#include <curl/curl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <thread>

#include "engine/codec/json_record.h"
#include "load_options.h"
#include "load_plan.h"
#include "load_player.h"
#include "tests/server/load_server_process.h"
#include "transfer_loop.h"

namespace load {
namespace {

int Fail(const std::string& message) {
    std::cerr << "server_load: " << message << '\n';
    return 2;
}

engine::Json LatencyJson(const std::map<std::string, std::vector<LoadRecorder::Sample>>& samples, double from) {
    engine::Json out = engine::Json::object();
    for (const auto& [endpoint, list] : samples) {
        const auto s = Summarise(list, from);
        if (s.count == 0) continue;
        out[endpoint] = {{"count", s.count}, {"p50", s.p50}, {"p99", s.p99}, {"max", s.max}};
    }
    return out;
}

// The server's own time per endpoint (the ms= field of its request log): the handler and the store,
// without TLS, queueing or the network. The gap to the client's latency is spent outside the handler.
void ReadServerLog(const std::string& path, std::map<std::string, std::vector<LoadRecorder::Sample>>& into) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string word, endpoint;
        double ms = -1;
        while (words >> word) {
            if (word.rfind("endpoint=", 0) == 0) endpoint = word.substr(9);
            if (word.rfind("ms=", 0) == 0) ms = std::atof(word.c_str() + 3);
        }
        if (!endpoint.empty() && ms >= 0) into[endpoint].push_back({0, ms});
    }
}

// CPU seconds (user and system) a process has used so far; 0 when it cannot be read.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    std::getline(in, text);
    // The command name may hold spaces; the fields after it are counted from its closing parenthesis.
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i == 14 || i == 15) ticks += std::atof(field.c_str());
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Servers {
    std::vector<std::unique_ptr<test::ServerProcess>> processes;
    std::vector<std::string> urls;
    std::string caFile;
    std::filesystem::path workDir;
    bool removeWorkDir = false;
};

base::Result<Servers> StartServers(const LoadOptions& o) {
    Servers s;
    if (!o.targets.empty()) {
        s.urls = o.targets;
        s.caFile = o.caFile;
        return s;
    }
    if (o.workDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "server-load-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return base::Error{"cannot make a work folder in /tmp"};
        s.workDir = pattern;
        s.removeWorkDir = true;
    } else {
        s.workDir = std::filesystem::absolute(o.workDir);
        std::filesystem::create_directories(s.workDir);
    }
    // Plays come back to back, far faster than a person plays, so the per-player play rate limit is off;
    // goods are plenty so that unlocks and purchases have something to pay with.
    const int perServer = (o.players + o.servers - 1) / o.servers;
    engine::Json config = {{"play_rate_limit_per_minute", 0},
                           {"threads", o.serverThreads > 0 ? o.serverThreads : perServer + 4},
                           {"start_gold_shoes", 100000},
                           {"start_shoes", 100000},
                           {"start_rainbow_shoes", 100000},
                           {"start_pp", 100000}};
    const auto configPath = s.workDir / "load-config.json";
    std::ofstream(configPath) << config.dump() << '\n';
    const std::string store = o.store == "sqlite" ? "sqlite:" + (s.workDir / "store.sqlite").string() : o.store;
    for (int i = 0; i < o.servers; ++i) {
        test::ServerProcessOptions p;
        p.binary = o.serverBinary;
        p.store = store;
        p.tlsDir = (s.workDir / "tls").string();
        p.tables = std::filesystem::absolute(o.tables).string();
        p.config = configPath.string();
        p.logFile = (s.workDir / ("server-" + std::to_string(i) + ".log")).string();
        p.stderrFile = (s.workDir / ("server-" + std::to_string(i) + ".err")).string();
        p.cpus = o.serverCpus;
        auto process = test::ServerProcess::Start(p);
        if (!process) return process.error();
        s.urls.push_back("https://127.0.0.1:" + std::to_string(process.value()->port()) + "/");
        s.caFile = process.value()->caFile();
        s.processes.push_back(std::move(process.value()));
    }
    return s;
}

int Run(const LoadOptions& o) {
    auto plan = MakeLoadPlan(o.tables);
    if (!plan) return Fail(plan.error().message);
    auto servers = StartServers(o);
    if (!servers) return Fail(servers.error().message);

    std::vector<std::unique_ptr<LoadPlayer>> players;
    std::vector<std::vector<LoopPlayer>> shares(static_cast<std::size_t>(o.clientThreads));
    for (int i = 0; i < o.players; ++i) {
        players.push_back(std::make_unique<LoadPlayer>(i, plan.value(), o));
        shares[static_cast<std::size_t>(i % o.clientThreads)].push_back(
            {players.back().get(), servers.value().urls[static_cast<std::size_t>(i) % servers.value().urls.size()]});
    }
    std::vector<LoadRecorder> recorders(shares.size());
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.seconds));
    // The servers' CPU time over the measured window: how many cores they keep busy.
    auto serversCpu = [&servers] {
        double total = 0;
        for (const auto& process : servers.value().processes) total += CpuSeconds(process->pid());
        return total;
    };
    double cpuAtWarmup = 0, cpuAtEnd = 0;
    {
        std::vector<std::jthread> threads;
        for (std::size_t k = 0; k < shares.size(); ++k)
            threads.emplace_back([&, k] { RunTransferLoop(shares[k], servers.value().caFile, std::chrono::milliseconds(o.thinkMs), start, deadline,
                                                         recorders[k]); });
        std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.warmup)));
        cpuAtWarmup = serversCpu();
        std::this_thread::sleep_until(deadline);
        cpuAtEnd = serversCpu();
    }
    LoadRecorder all;
    for (const auto& r : recorders) all.Merge(r);

    std::map<std::string, std::vector<LoadRecorder::Sample>> serverMs;
    for (auto& process : servers.value().processes) {
        process->Stop();
        ReadServerLog(process->options().logFile, serverMs);
    }

    // The sustained rate: plays that ended between the warm-up and the end of the window, which is the
    // deadline or, when every player finished its plays earlier, the last play's end.
    double windowEnd = o.seconds;
    if (!all.plays.empty()) windowEnd = std::min(windowEnd, *std::max_element(all.plays.begin(), all.plays.end()));
    long long inWindow = 0;
    for (double t : all.plays)
        if (t >= o.warmup && t <= windowEnd) ++inWindow;
    const double window = windowEnd - o.warmup;
    long long failures = 0;
    for (const auto& [name, count] : all.errors) failures += count;
    long long finished = 0;
    for (const auto& player : players) finished += player->plays();

    engine::Json out = {
        {"backend", o.targets.empty() ? (o.store == "sqlite" ? "sqlite" : "postgresql") : "targets"},
        {"servers", servers.value().urls.size()},
        {"server_cpus", o.serverCpus},
        {"players", o.players},
        {"think_ms", o.thinkMs},
        {"seconds", o.seconds},
        {"warmup", o.warmup},
        {"window_seconds", window},
        {"plays", finished},
        {"save_game_result_per_second", window > 0 ? static_cast<double>(inWindow) / window : 0.0},
        {"latency_ms", LatencyJson(all.loop, o.warmup)},
        {"setup_latency_ms", LatencyJson(all.setup, 0)},
        {"errors", all.errors},
        {"failures", failures},
        {"connections", all.connections},
    };
    if (!servers.value().processes.empty() && window > 0) {
        out["server_cpu_cores"] = (cpuAtEnd - cpuAtWarmup) / (o.seconds - o.warmup);
        if (inWindow > 0) out["server_cpu_ms_per_play"] = 1000 * (cpuAtEnd - cpuAtWarmup) / static_cast<double>(inWindow);
    }
    if (!serverMs.empty()) out["server_ms"] = LatencyJson(serverMs, 0);
    std::cout << out.dump() << std::endl;

    if (servers.value().removeWorkDir) {
        std::error_code ec;
        std::filesystem::remove_all(servers.value().workDir, ec);
    }
    if (failures > 0 || finished == 0) {
        std::cerr << "server_load: " << failures << " failed requests, " << finished << " plays\n";
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace load

int main(int argc, char** argv) {
    auto options = load::ParseLoadOptions(argc - 1, argv + 1);
    if (!options) {
        std::cerr << "server_load: " << options.error().message << '\n' << load::kLoadUsage;
        return 2;
    }
#ifdef RHYTHM_SERVER_BINARY
    if (options.value().serverBinary.empty()) options.value().serverBinary = RHYTHM_SERVER_BINARY;
#endif
    if (options.value().targets.empty() && options.value().serverBinary.empty())
        return load::Fail("--server BIN is needed to start a server");
    // A server that dies under the load must show as failed requests, not end this program: libcurl
    // with CURLOPT_NOSIGNAL leaves SIGPIPE to the program.
    signal(SIGPIPE, SIG_IGN);
    curl_global_init(CURL_GLOBAL_DEFAULT);
    const int code = load::Run(options.value());
    curl_global_cleanup();
    return code;
}
