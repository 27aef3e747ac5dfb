// The red error box: a beep, the message at row 27 from `column`, and the
// box stays until Esc, a left click or the /t time-out. The screen under
// it is put back.
#pragma once

void error_box(const char* message, int column);
