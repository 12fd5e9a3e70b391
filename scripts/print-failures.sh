#!/usr/bin/env bash
# Prints what each failed test of the last ctest run said about its failure: its gtest failure
# messages (each with the lines that follow it) and the end of its output. ctest's own output has
# them far up, among thousands of lines; a CI log that is cut to its end would lose them, so test.sh
# prints them again just above its summary line.
# Usage: print-failures.sh <build folder>
log="${1:?build folder}/Testing/Temporary/LastTest.log"
[ -f "$log" ] || exit 0
awk '
  function flush(   i, shown, from) {
    if (name == "" || passed || status == "") return
    printf "==== %s (%s)\n", name, status
    shown = 0
    for (i = 1; i <= n && shown < 120; i++) {
      if (lines[i] ~ /: Failure$/ || lines[i] ~ /^\[  FAILED  \]/) { upto = i + 12 }
      if (i <= upto) { print "  " lines[i]; shown++ }
    }
    from = n - 8; if (from < upto + 1) from = upto + 1; if (from < 1) from = 1
    if (from <= n) print "  ..."
    for (i = from; i <= n; i++) print "  " lines[i]
  }
  /^[0-9]+\/[0-9]+ Test: / { flush(); name = $3; n = 0; upto = 0; passed = 0; status = ""; inout = 0; next }
  /^Output:$/ { inout = 1; getline; next }
  /^<end of output>$/ { inout = 0; next }
  inout { lines[++n] = $0; next }
  /^Test Passed\.$/ { passed = 1; next }
  /^Test Failed|^Test Timeout|^Test Not Run|^Test Exception|^Test Subprocess/ { status = $0; next }
  END { flush() }
' "$log"
