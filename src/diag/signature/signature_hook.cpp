#include "diag/signature/signature_hook.h"

// Records nothing until the signature generator tests are built.
void signature_hook(uint16_t) {}
