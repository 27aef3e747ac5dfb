// The signature pass: a fixed list of pattern screens run through the test
// dispatcher while the hook judges each screen, and the flows built on it.
#pragma once

#include <cstdint>

#include "diag/test_ids.h"
#include "output/run_journal.h"

// The dispatcher (run_test of the driver), passed in from above.
using SignatureTestRunner = void (*)(uint16_t index);

// Dispatcher indexes of the pass, in order; chips of family code 5 and up
// run all 26, the others the first 23 (without the large BitBLT screens).
constexpr uint16_t SIGNATURE_PASS_TESTS = 26;
constexpr uint16_t SIGNATURE_PASS_TESTS_BEFORE_BITBLT = 23;
extern const TestId SIGNATURE_PASS_LIST[SIGNATURE_PASS_TESTS];

// What a pass did with the reference file (the run's journal keeps it):
// NotAsked without store_reference, Stored, NotWritten when the rewrite
// failed and the old file was left as it was, Unfinished when the
// generator did not finish a capture and nothing was stored.
using ReferenceStore = JournalReferenceStore;

// Runs the list from slot 0 on; stops after a test once Esc ended a
// signature display, the operator pressed a key or clicked, or the
// generator did not finish. With store_reference the reference file is
// then rewritten with the chip's section (also after an early stop by
// the operator, not after a capture that did not finish).
ReferenceStore run_signature_pass(SignatureTestRunner run_test);

// "Capture New Reference Signature" (the caller has set signature_tests and
// signature_output): the monochrome-card question, a storing pass, and the
// closing text.
void capture_new_reference(SignatureTestRunner run_test);

// The closing screen of the signature tests in the default display sequence.
void finish_signature_tests();
