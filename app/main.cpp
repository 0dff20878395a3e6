// rhythm: the game client. Everything is in app/root and app/program; see README.md for the options.
#include "app/root/rhythm_program.h"

int main(int argc, char** argv) { return app::RhythmProgram::Main(argc, argv); }
