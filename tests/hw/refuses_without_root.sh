#!/usr/bin/env bash
# The raw-hardware platform refuses to start without root, saying why.
# Usage: refuses_without_root.sh PROGRAM
set -uo pipefail
program="${1:?usage: refuses_without_root.sh PROGRAM}"
if (($(id -u) == 0)); then
  output="$(setpriv --reuid=65534 --regid=65534 --clear-groups "$program" 2>&1)"
else
  output="$("$program" 2>&1)"
fi
status=$?
echo "$output"
if ((status != 3)); then
  echo "FAILED: status $status, expected 3"
  exit 1
fi
if [[ "$output" != *"needs root for raw I/O ports and /dev/mem"* ]]; then
  echo "FAILED: no message saying that root is needed"
  exit 1
fi
echo "ok: refused with status 3"
