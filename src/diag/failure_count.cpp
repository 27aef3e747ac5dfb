/*
 * Adds each reported failure to the session's total, and compare failures to their own counter
 * too.
 */
#include "diag/failure_count.h"

#include "session/session.h"

void count_failure(FailureKind kind) {
    session.total_failures += 1;
    if (kind == FailureKind::RegisterCompare) session.register_compare_errors += 1;
    if (kind == FailureKind::MemoryCompare) session.memory_compare_errors += 1;
}
