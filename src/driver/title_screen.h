// The graphics title screen shown before the menu.
#pragma once

void draw_title_screen();
