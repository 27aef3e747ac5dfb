/*
 * Clears the session first, because identifying the chip supplies the family code tested before
 * the memory read.
 */
#include "common/start_up_session.h"

#include "output/screen_lib.h"
#include "session/session.h"
#include "video/chip_id.h"

void start_up_session() {
    session = TestSession{};
    reset_session();
    scr_reset();
    identify_chip();
    if (session.family_code >= 2) read_memory_size();
}
