#!/usr/bin/env bash
# Builds and runs every test with the given CMake preset ("default" when none
# is given; "asan" runs them under AddressSanitizer and UBSan).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
cmake --preset "$preset"
cmake --build --preset "$preset"
ctest --preset "$preset"
