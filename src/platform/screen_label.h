// What is on the screen when the program waits for the operator, as the
// program names it: the host's records (screenshots, the run result, a
// live monitor's title) take their names from here.
#pragma once

// `title` is the test's full name, or what the screen is ("display tests
// prompt"); `step` tells apart the screens one test shows ("page 3",
// "72 MHz"), empty for a test's only screen.
struct ScreenLabel {
    const char* title = "";
    const char* step = "";
    bool not_available = false;  // the screen says its video mode is not available
};

// How an operator wait ended.
enum class WaitEnd {
    Key,       // a key
    Click,     // a mouse button
    TimedOut,  // the /t time-out
};
