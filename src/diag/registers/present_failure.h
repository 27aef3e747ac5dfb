// Shows the current report at once and waits for the operator, for tests
// that go on after a failing register.
#pragma once

// Mode 3, the report flushed as a failure, "Press any key", a key or click;
// then report_shown keeps the test's later flush from repeating it.
// Returns true when this report reached the error limit: the test then
// stops, as every later self-check is skipped.
bool present_failure_now();
