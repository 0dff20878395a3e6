// The game client program: reads the command line, builds the client (app/root/client_root.h) and runs
// it: the song list, or with --stage one play whose result it prints, or with --until-scene a run to a
// scene whose road it prints.
#pragma once

namespace app {

class RhythmProgram {
public:
    // Exit codes: 0 done; 1 the server failed or refused; 2 bad arguments, content or chart; 3 the
    // --until-scene scene was not reached.
    static int Main(int argc, char** argv);
};

}  // namespace app
