/*
 * Holds the cursor menu's texts in an order that other code relies on by number, so an entry
 * cannot move without changes there.
 */
#include "diag/cursor/cursor_items.h"

// Entries 0 to 7 also serve as screen titles, indexed by cursor_variant. The menu treats 14 and 15
// as the freestyle items and starts at 8 on a KT-60X.
const char* const CURSOR_ITEMS[CURSOR_ITEM_COUNT] = {
    "32x32 Pattern Address Test (mode 12h)",
    "32x32 Cursor Attributes Test (Color 0 & 1)",
    "32x32 Cursor Attributes Test (Inverted)",
    "32x32 Cursor X/Y Position Test (mode 12h)",
    "64x64 Pattern Address Test (mode 12h)",
    "64x64 Cursor Attributes Test (Color 0 & 1)",
    "64x64 Cursor Attributes Test (Inverted)",
    "64x64 Cursor X/Y Position Test (mode 12h)",
    "32x32 Cursor X/Y Position Test (mode 5Fh)",
    "32x32 Cursor X/Y Position Test (mode 64h)",
    "32x32 Cursor X/Y Position Test (mode 66h)",
    "64x64 Cursor X/Y Position Test (mode 5Fh)",
    "64x64 Cursor X/Y Position Test (mode 64h)",
    "64x64 Cursor X/Y Position Test (mode 66h)",
    "32x32 Freestyle Test (requires mouse driver)",
    "64x64 Freestyle Test (requires mouse driver)",
    "32x32 Cursor X/Y Position Test (mode 76h)",
    "64x64 Cursor X/Y Position Test (mode 76h)",
};
