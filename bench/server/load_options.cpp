// Command line of server_load.
#include "load_options.h"

#include <charconv>
#include <sstream>

namespace load {

// Turns the argument list into a LoadOptions in a single pass. ParseLoadOptions takes the
// arguments as name and value pairs, converts numbers with ParseNumber and lists with SplitCommas,
// and checks each range on the spot. Rules that tie several options together wait until the whole
// line is read, so the order of options does not matter. The first fault ends the parse and is
// returned as a base::Error; printing it, and the usage text, is left to the caller.
const char* const kLoadUsage =
    "usage: server_load --tables FILE [--players N] [--seconds S] [--warmup S] [--plays N] [--client-threads K]\n"
    "                   [--think-ms MS]\n"
    "                   [--server BIN] [--store sqlite|postgresql://…] [--servers 1|2] [--server-cpus 0,1]\n"
    "                   [--server-threads T] [--work DIR]\n"
    "                   | --targets https://127.0.0.1:PORT/[,…] --ca FILE\n"
    "                   [--unlock-share F] [--buy-share F] [--quest-share F] [--seed N]\n"
    "Prints one JSON line: save_game_result.php per second after the warm-up, latency per endpoint, errors.\n";

namespace {

// Succeeds only if the whole text is one number, so "12x" is refused. On failure `out` may already
// have been overwritten, so callers must drop it.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    if (text.empty()) return false;
    if constexpr (std::is_floating_point_v<T>) {
        std::istringstream in(text);
        in >> out;
        // Reading "2.5" stops at the end of the stream without failing, and peek then reports eof;
        // "2.5s" leaves the s behind and is refused.
        return in && in.peek() == std::char_traits<char>::eof();
    } else {
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
        // from_chars takes no leading space or plus sign, reports overflow through `ec`, and
        // refuses a minus sign for an unsigned target such as the seed.
        return ec == std::errc{} && end == text.data() + text.size();
    }
}

std::vector<std::string> SplitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    // Empty pieces are dropped: "0,,1," gives "0" and "1".
    while (std::getline(in, part, ','))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

base::Result<int> LoopbackPort(const std::string& baseUrl) {
    const std::string prefix = "https://127.0.0.1:";
    // The prefix test comes first: once it holds, the string is not empty and back() is valid. The
    // required final slash also keeps the length computed below from going negative.
    if (baseUrl.rfind(prefix, 0) != 0 || baseUrl.back() != '/')
        return base::Error{baseUrl + ": only https://127.0.0.1:PORT/ is loaded (this tool never leaves the machine)"};
    int port = 0;
    if (!ParseNumber(baseUrl.substr(prefix.size(), baseUrl.size() - prefix.size() - 1), port) || port <= 0 || port > 65535)
        return base::Error{baseUrl + ": the port is not a number of 1..65535"};
    return port;
}

base::Result<LoadOptions> ParseLoadOptions(int argc, char** argv) {
    LoadOptions o;
    for (int i = 0; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) return base::Error{name + ": needs a value"};
        // Moves past the value, so the loop's own step lands on the next name. A repeated scalar
        // option keeps its last value, while the two list options append.
        const std::string value = argv[++i];
        bool ok = true;
        if (name == "--players") ok = ParseNumber(value, o.players) && o.players > 0;
        else if (name == "--seconds") ok = ParseNumber(value, o.seconds) && o.seconds > 0;
        else if (name == "--warmup") ok = ParseNumber(value, o.warmup) && o.warmup >= 0;
        else if (name == "--plays") ok = ParseNumber(value, o.plays) && o.plays >= 0;
        else if (name == "--client-threads") ok = ParseNumber(value, o.clientThreads) && o.clientThreads > 0;
        else if (name == "--think-ms") ok = ParseNumber(value, o.thinkMs) && o.thinkMs >= 0;
        else if (name == "--server") o.serverBinary = value;
        else if (name == "--store") o.store = value;
        else if (name == "--servers") ok = ParseNumber(value, o.servers) && o.servers > 0 && o.servers <= 8;
        else if (name == "--server-threads") ok = ParseNumber(value, o.serverThreads) && o.serverThreads >= 0;
        else if (name == "--work") o.workDir = value;
        else if (name == "--ca") o.caFile = value;
        else if (name == "--tables") o.tables = value;
        else if (name == "--unlock-share") ok = ParseNumber(value, o.unlockShare) && o.unlockShare >= 0 && o.unlockShare <= 1;
        else if (name == "--buy-share") ok = ParseNumber(value, o.buyShare) && o.buyShare >= 0 && o.buyShare <= 1;
        else if (name == "--quest-share") ok = ParseNumber(value, o.questShare) && o.questShare >= 0 && o.questShare <= 1;
        else if (name == "--seed") ok = ParseNumber(value, o.seed);
        else if (name == "--server-cpus") {
            for (const auto& cpu : SplitCommas(value)) {
                int n = 0;
                if (!ParseNumber(cpu, n) || n < 0 || n >= 1024) ok = false;
                // A bad number is pushed too, but `ok` stays false and the whole result is
                // discarded after the chain.
                o.serverCpus.push_back(n);
            }
        } else if (name == "--targets") {
            for (const auto& url : SplitCommas(value)) {
                auto port = LoopbackPort(url);
                if (!port) return base::Error{"--targets " + port.error().message};
                o.targets.push_back(url);
            }
        } else {
            return base::Error{name + ": unknown option"};
        }
        if (!ok) return base::Error{name + " " + value + ": not a valid value"};
    }
    // Needed with --targets as well, because the load plan is built from this file in either case.
    if (o.tables.empty()) return base::Error{"--tables FILE is needed: the plays are charts of those tables"};
    if (!o.targets.empty() && o.caFile.empty()) return base::Error{"--targets needs --ca FILE"};
    if (o.targets.empty() && o.store.rfind("postgresql://", 0) != 0 && o.store != "sqlite")
        return base::Error{"--store " + o.store + ": expected sqlite or postgresql://…"};
    if (o.targets.empty() && o.servers > 1 && o.store == "sqlite")
        return base::Error{"--servers " + std::to_string(o.servers) + ": several servers share one PostgreSQL store only"};
    // Equal values are refused too: the measured window is their difference, and rates are divided
    // by it.
    if (o.warmup >= o.seconds) return base::Error{"--warmup must be shorter than --seconds"};
    return o;
}

}  // namespace load
