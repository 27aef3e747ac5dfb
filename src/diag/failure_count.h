// The counters the summary reads, for one failure a self-check reports.
#pragma once

enum class FailureKind {
    Other,            // counted in total_failures only
    RegisterCompare,  // also a register write/read/compare error
    MemoryCompare,    // also a memory write/read/compare error
};

void count_failure(FailureKind kind);
