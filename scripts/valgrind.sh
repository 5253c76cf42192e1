#!/usr/bin/env bash
# Runs one long scenario, every window opened and closed from the splash to the end of the
# program (LongScenarioTest), under valgrind's memcheck with leak checking. Any error of the
# program's own fails the script; reports of Qt and the font stack beneath it are suppressed by
# tests/reliability/valgrind.supp.
# Usage: scripts/valgrind.sh [test_reliability executable]
set -euo pipefail
cd "$(dirname "$0")/.."
tests="${1:-build/default/tests/test_reliability}"
QT_QPA_PLATFORM=offscreen valgrind --tool=memcheck --error-exitcode=1 \
  --leak-check=full --errors-for-leak-kinds=definite --show-leak-kinds=definite \
  --num-callers=40 --suppressions=tests/reliability/valgrind.supp \
  "$tests" --gtest_filter='LongScenarioTest.*'
