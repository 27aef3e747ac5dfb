// The names of every test the program runs by name, in dispatch order.
// A script line or a menu item names a test by one of these; the index is
// what run_test dispatches on.
#include "driver/registry/test_names.h"

// The position of a string is its test index, and the trailing numbers are only comments that the
// compiler does not check. A missing comma joins two neighbouring strings into one and moves every
// later name down by one index. If the list is shorter than TEST_NAME_COUNT, the remaining
// elements are null pointers; if it is longer, it does not compile. Scripts are matched against
// test_name, which reads the rows in test_table.cpp, so a renamed test has to be changed there
// too. The longest name, index 104, has 70 characters, equal to TEST_NAME_MAX_LENGTH and well
// within the 99 of a script line.
const char* const TEST_NAMES[TEST_NAME_COUNT] = {
    "Memory Test1, Write Mode 2, Read Mode 1",  // 0
    "Input Status Reg 1 Test",  // 1
    "Sequencer Reg Test",  // 2
    "CRTC Reg Test",  // 3
    "Graphics Controller Reg Test",  // 4
    "Attribute Controller Reg Test",  // 5
    "Misc. Output Reg Test",  // 6
    "Feature Control Reg Test",  // 7
    "DAC State Reg Test",  // 8
    "PEL Mask Reg Test",  // 9
    "DAC Palette Reg Test",  // 10
    "Extended Reg Test",  // 11
    "Mode 3 Test Screen",  // 12
    "Mode 3 Test Screen, 8 pages",  // 13
    "Mode 7 Test Screen",  // 14
    "Mode 1 Test Screen",  // 15
    "Mode 4 Test Screen",  // 16
    "Mode 6 Test Screen",  // 17
    "Mode 10 Test Screen",  // 18
    "Mode 12 Test Screen",  // 19
    "Mode 11 Test Screen",  // 20
    "Mode 13 Test Screen",  // 21
    "Mode 13 Palette",  // 22
    "Mode 54 Test Screen",  // 23
    "Mode 55 Test Screen",  // 24
    "Mode 58_56Hz Test Screen",  // 25
    "Mode 58_60Hz Test Screen",  // 26
    "Mode 58_72Hz Test Screen",  // 27
    "Mode 5C_56Hz Test Screen",  // 28
    "Mode 5C_60Hz Test Screen",  // 29
    "Mode 5C_72Hz Test Screen",  // 30
    "Mode 5D_44Hz Intl. Test Screen",  // 31
    "Mode 5D_60Hz Test Screen",  // 32
    "Mode 5D_70Hz Test Screen",  // 33
    "Mode 5F_60Hz Test Screen",  // 34
    "Mode 5F_72Hz Test Screen",  // 35
    "Mode 60_44Hz Intl. Test Screen",  // 36
    "Mode 60_60Hz Test Screen",  // 37
    "Mode 60_70Hz Test Screen",  // 38
    "Mode 64_60Hz Test Screen",  // 39
    "Mode 64_72Hz Test Screen",  // 40
    "Mode 65_56Hz Test Screen",  // 41
    "Mode 66_60Hz Test Screen",  // 42
    "Mode 66_72Hz Test Screen",  // 43
    "Mode 67_56Hz Test Screen",  // 44
    "Mode 6C Test Screen",  // 45
    "Mode 6D Test Screen",  // 46
    "Mode 6F Test Screen",  // 47
    "Mode 70 Test Screen",  // 48
    "Mode 71_60Hz Test Screen",  // 49
    "Mode 74_44Hz Intl. Test Screen",  // 50
    "Rotate DAC Test",  // 51
    "512 Character Test",  // 52
    "Pan and Scroll Test",  // 53
    "Split Screen Test",  // 54
    "360x480x256 Test Screen",  // 55
    "Summing to Gray Scale Test",  // 56
    "12x80 Text Mode Test",  // 57
    "Select Scan Lines Test Screens",  // 58
    "Reset DAC, Display Static Screens",  // 59
    "32x32 HWC Pattern Address Test",  // 60
    "32x32 HWC Cursor Attributes Test",  // 61
    "32x32 HWC Cursor Inverted Test",  // 62
    "32x32 HWC Cursor X/Y Position Test",  // 63
    "64x64 HWC Pattern Address Test",  // 64
    "64x64 HWC Cursor Attributes Test",  // 65
    "64x64 HWC Cursor Inverted Test",  // 66
    "64x64 HWC Cursor X/Y Position Test",  // 67
    "Signature Generator Tests",  // 68
    "BITBLT Screen to Screen Test",  // 69
    "BITBLT Screen to Screen, Overlap",  // 70
    "Large Bitblt (Mode 5fh)",  // 71
    "Large Bitblt (Mode 64h)",  // 72
    "Large Bitblt (Mode 71h)",  // 73
    "Full Screen Bitblt (Mode 5fh)",  // 74
    "BITBLT Screen to off-screen to screen",  // 75
    "BITBLT System to Screen (9x4 boxes)",  // 76
    "BITBLT System to Screen (160x120 boxes)",  // 77
    "BITBLT Pattern Copy, 8-bits (Mode 5fh)",  // 78
    "BITBLT Pattern Copy, 16-bits (Mode 64h)",  // 79
    "BITBLT Screen to System (160x120 box)",  // 80
    "BITBLT Raster Op test (160x120 box)",  // 81
    "BITBLT Pattern Copy, Color Expand, 8-bit",  // 82
    "BITBLT Pattern Copy, Color Expand, 16-bit",  // 83
    "BITBLT Transparency Compare, 8-bit",  // 84
    "BITBLT Transparency Compare, 16-bit",  // 85
    "Mode 5D_72Hz Test Screen",  // 86
    "Mode 60_72Hz Test Screen",  // 87
    "Mode 65_60Hz Test Screen",  // 88
    "Memory Test2, Write Mode 0, Read Mode 0",  // 89
    "Write Mode 1, standard addr & latches (Mode 5Fh)",  // 90
    "Write Mode 1, x8 addr & 8-byte wide latches (Mode 5Fh)",  // 91
    "Write Mode 4,x8 addressing,8-byte wide latches (Mode 5Fh) Fill Test",  // 92
    "Write Mode 4,x8 addr,8-byte latches (Mode 5Fh) Mask Tests (55h,AAh)",  // 93
    "Write Mode 5,x8 addr,8-byte latches (Mode 5Fh) Mask Tests (5 screens)",  // 94
    "Write Mode 4, Text Write Test, x8 addressing (Mode 5Fh)",  // 95
    "Write Mode 5, Text Write Test, x8 addressing (Mode 5Fh)",  // 96
    "Write Mode 4 Fill, Write Mode 1 Scroll w/8 byte latches (Mode 5Fh)",  // 97
    "Write Mode 4 Monochrome Bitmap Conversion Test (Mode 5Fh)",  // 98
    "Write Mode 0, with Raster op's (4 screens in Mode 13h)",  // 99
    "Write Mode 0, Data Rotator Test (8 screens)",  // 100
    "Write Mode 1, x8 addr & 8-byte wide latches (Mode 64h)",  // 101
    "Write Mode 4,x16 addressing,8-byte wide latches (Mode 64h) Fill Test",  // 102
    "Write Mode 4,x16 addr,8-byte latches (Mode 64h) Mask Tests (55h,AAh)",  // 103
    "Write Mode 5,x16 addr,8-byte latches (Mode 64h) Mask Tests (5 screens)",  // 104
    "Write Mode 4, Text Write Test, x16 addressing (Mode 64h)",  // 105
    "Write Mode 5, Text Write Test, x16 addressing (Mode 64h)",  // 106
    "Write Mode 4 Fill, Write Mode 1 Scroll w/8 byte latches (Mode 64h)",  // 107
    "Write Mode 4 Monochrome Bitmap Conversion Test (Mode 64h)",  // 108
    "Mode 72_56Hz Test Screen",  // 109
    "Mode 72_60Hz Test Screen",  // 110
    "Mode 73_44Hz Intl. Test Screen",  // 111
    "Mode 74_60Hz Test Screen",  // 112
    "Mode 74_70Hz Test Screen",  // 113
    "Mode 74_72Hz Test Screen",  // 114
    "Mode 75_44Hz Intl. Test Screen",  // 115
    "Mode 76_60Hz Test Screen",  // 116
    "Mode 76_72Hz Test Screen",  // 117
    "Mode 65_72Hz Test Screen",  // 118
    "Mode 6D_60Hz Test Screen",  // 119
    "Mode 6C_60Hz Test Screen",  // 120
    "delay",  // 121
};

// Takes its value from the constant that sizes the array, not from counting the strings, so array
// size and count agree. It is one more than the last valid index: with "delay" at 121 and the list
// exactly filled, that makes 122, and a loop over the names must stop below it.
const uint16_t test_name_count = TEST_NAME_COUNT;
