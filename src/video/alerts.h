// The time stamp of a report header and the error beep.
#pragma once

// The 24 characters of local_time_text ("%24.24s"); `buffer` takes 25.
void time_stamp_text(char buffer[25]);
// 1000 Hz, then 800 Hz, 16 ms each.
void beep_error();
