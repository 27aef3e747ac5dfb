// The cursor menu's item table: 18 texts, of which the chip decides which
// are shown (cursor_menu.h).
#pragma once

constexpr int CURSOR_ITEM_COUNT = 18;
extern const char* const CURSOR_ITEMS[CURSOR_ITEM_COUNT];
