// rhythm-server: the composition root's entry point; the commands live in server/cli.
#include "server/cli/commands.h"

int main(int argc, char** argv) { return server::cli::Main(argc, argv); }
