// The window's tests start SDL in the test process. On a display that
// cannot be reached, the system's D-Bus and X libraries keep what they
// allocated to the end of the process; LeakSanitizer (in the sanitizer
// build) would report that as a leak of ours. Only those libraries are
// left out: a leak in our own code is still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libX11.so\n"
           "leak:libSDL2-2.0.so\n";
}
