#!/bin/sh
# expect_exit.sh CODE STDERR_LINES COMMAND...: runs the command and checks its exit
# code and the number of lines it wrote to stderr.
expected_code="$1"
expected_lines="$2"
shift 2
errors="$("$@" 2>&1 >/dev/null)"
code=$?
lines=$(printf '%s' "$errors" | grep -c '')
printf '%s\n' "$errors"
if [ "$code" -ne "$expected_code" ] || [ "$lines" -ne "$expected_lines" ]; then
  echo "expected exit $expected_code with $expected_lines stderr lines, got exit $code with $lines" >&2
  exit 1
fi
