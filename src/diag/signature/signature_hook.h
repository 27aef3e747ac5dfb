// The one call display patterns make into the signature generator tests:
// at the end of a pattern screen during a signature pass, the picture of
// `mode` is judged (its signatures captured or compared) before the screen
// goes.
#pragma once

#include <cstdint>

void signature_hook(uint16_t mode);
