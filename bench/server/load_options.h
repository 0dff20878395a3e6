// What a load run does: how many players, for how long, against which servers (started here or given
// as addresses, always on 127.0.0.1), and how often a player unlocks, buys or claims between plays.
#pragma once

#include <string>
#include <vector>

#include "base/result.h"

namespace load {

struct LoadOptions {
    int players = 32;
    double seconds = 10;     // the loop ends after this long, counted from the first sign-up
    double warmup = 2;       // plays ending earlier are not in the sustained rate
    long long plays = 0;     // plays per player; 0 = bounded by time only
    int clientThreads = 2;   // each drives its share of players through its own transfer loop
    int thinkMs = 0;         // a player's pause after each answer of the play loop

    // Servers started here: `servers` children of `serverBinary` on `store` ("sqlite" = a fresh file in
    // the work folder, or "postgresql://…", which several children share).
    std::string serverBinary;
    std::string store = "sqlite";
    int servers = 1;
    std::vector<int> serverCpus;  // cores the children are pinned to; empty = any
    int serverThreads = 0;        // worker threads per child; 0 = one per player it serves, plus a few
    std::string workDir;          // empty = a fresh temporary folder, removed afterwards

    // Servers already running: base addresses "https://127.0.0.1:PORT/" and the CA they are signed by.
    std::vector<std::string> targets;
    std::string caFile;

    std::string tables;  // the server-tables.json the servers run on: songs, shop and quests come from it

    // Chances, after each play, of one song unlock, one shop purchase, and one quest check with claims.
    double unlockShare = 0.05;
    double buyShare = 0.05;
    double questShare = 0.05;
    unsigned seed = 1;
};

// Reads the command line (after the program name); the message names the option at fault.
base::Result<LoadOptions> ParseLoadOptions(int argc, char** argv);

extern const char* const kLoadUsage;

// "https://127.0.0.1:PORT/" → PORT; the load never leaves this machine, so any other host is refused.
base::Result<int> LoopbackPort(const std::string& baseUrl);

}  // namespace load
