#!/usr/bin/env bash
# Starts Vantrel in a records folder: the folder given, or ~/Vantrel by
# default. The program keeps its files in the folder it starts in and lists
# every file without an extension there as a vehicle, so it must never start
# inside the build folder.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
program="$top/build/default/src/vantrel"
folder="${1:-$HOME/Vantrel}"

if [ ! -x "$program" ]; then
  echo "Vantrel is not built yet: run  cmake --preset default && cmake --build --preset default" >&2
  exit 1
fi
# Options (--help, --version) go to the program itself, which prints and ends.
case "${1:-}" in
  -*) exec "$program" "$@" ;;
esac
mkdir -p "$folder"
folder="$(cd "$folder" && pwd)"
case "$folder/" in
  "$top/build/"*) echo "Refusing to keep records inside the build folder: $folder" >&2; exit 1 ;;
esac
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "Vantrel needs a graphical display and none was found (DISPLAY and WAYLAND_DISPLAY are unset)." >&2
  echo "Start it from a desktop session, or try:  xvfb-run -a $0 $*" >&2
  exit 2
fi
echo "Vantrel keeps its records in: $folder"
cd "$folder"
exec "$program"
