// rhythm-server: the composition root's entry point; the commands live in server/cli.
#include <csignal>

#include "server/cli/commands.h"

int main(int argc, char** argv) {
    // A client that goes away while its answer is being written (TLS writes go through write(2))
    // must cost that connection only, never the whole server.
    std::signal(SIGPIPE, SIG_IGN);
    return server::cli::Main(argc, argv);
}
