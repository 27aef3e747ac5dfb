// The help screen of /h and /?, paged for a 25-line console.
#pragma once

void print_help_screen();
