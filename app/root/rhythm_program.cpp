// The program's command line, its run and its exit code.
#include "app/root/rhythm_program.h"

#include <cstdlib>
#include <iostream>

#include "app/program/program_options.h"
#include "app/root/client_root.h"
#include "engine/core/log.h"

namespace app {

int RhythmProgram::Main(int argc, char** argv) {
    ProgramOptions options;
    if (auto parsed = ProgramOptions::Parse(argc, argv, options); !parsed) {
        std::cerr << "rhythm: " << parsed.error().message << "\n" << ProgramOptions::Usage();
        return ClientRoot::kExitSetup;
    }
    if (options.help) {
        std::cout << ProgramOptions::Usage();
        return 0;
    }
    // The result line is the program's output in --stage mode; the log keeps to warnings there.
    // RHYTHM_VERBOSE=1 keeps the whole log.
    const char* verbose = std::getenv("RHYTHM_VERBOSE");
    if (options.stage && !(verbose && *verbose && std::string(verbose) != "0")) engine::SetLogLevel(engine::LogLevel::kWarning);

    auto root = ClientRoot::Create(options);
    if (!root) {
        if (options.untilScene) {
            std::cerr << "rhythm: --until-scene " << *options.untilScene << ": not reached: " << root.error().message
                      << std::endl;
            return ClientRoot::kExitNotReached;
        }
        std::cerr << "rhythm: " << root.error().message << std::endl;
        return root.error().code;
    }
    return (*root)->Run();
}

}  // namespace app
