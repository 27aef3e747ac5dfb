// Which KT chip is installed, and the facts every later choice is made
// from: family code, family bit, model texts, flags, memory size.
#pragma once

#include <cstdint>

// Fills the chip facts of the session (BIOS mode 3 first).
void identify_chip();
// 1 when SR1F takes a new value (the B revision of the 201), or keeps the
// value 1; 0 otherwise. Ends with BIOS mode 3.
uint8_t check_revision_b();
// memory_64k from the VESA controller information; memory_code from it for
// family 2 and above.
void read_memory_size();
// Sets model_text and title_text ("<model> MANUFACTURING TEST").
void set_model_texts(const char* model);
