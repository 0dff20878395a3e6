// The game client from start to end: reads the command line and the settings, starts the embedded
// server (unless a remote one is set), opens the host, builds the managers' object and the game's
// services, and runs the song list or, with --stage, one play whose result it prints.
#pragma once

namespace app {

class RhythmProgram {
public:
    // Exit codes: 0 done; 1 the server failed or refused; 2 bad arguments, content or chart.
    static int Main(int argc, char** argv);
};

}  // namespace app
