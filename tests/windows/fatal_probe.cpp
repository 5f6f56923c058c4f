// Stops as the program does when it cannot start: its one line told through
// the platform's hook, then status 1. For fatal_wine.sh.
#include "framework/PlatformWindows.h"

int main() {
    gv::report_fatal("fatal-probe: no window could be made here");
    return 1;
}
