// kalvix: the launcher. Its own options come first, then the program's.
#include "launcher.h"

int main(int argc, char** argv) { return app::run_launcher(argc, argv); }
