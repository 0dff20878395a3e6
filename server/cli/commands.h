// rhythm-server's commands: "serve" runs the server, "admin" changes its store for operators.
#pragma once

#include "server/cli/arguments.h"

namespace server::cli {

int Main(int argc, char** argv);
int Serve(const Arguments& args);
int Admin(const Arguments& args);

}  // namespace server::cli
