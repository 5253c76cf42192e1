#!/usr/bin/env bash
# Pictures of the main windows for the README, drawn from the real windows filled with sample
# records: builds `vantrel_screenshots` and writes docs/screenshots/*.png. Optional arguments:
# another folder to write to, and a scale factor (2 draws the windows as at 200 % scaling):
# `scripts/screenshots.sh docs/screenshots/2x 2` makes the set kept for checking 200 %.
# The build folder is build/default unless VANTREL_BUILD names another.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-docs/screenshots}"
scale="${2:-1}"
build="${VANTREL_BUILD:-build/default}"

if [ "$build" = build/default ]; then
  cmake --preset default >/dev/null
fi
cmake --build "$build" --target vantrel_screenshots >/dev/null

raw="$(mktemp -d)"
trap 'rm -rf "$raw"' EXIT
QT_SCALE_FACTOR="$scale" "$build/tests/vantrel_screenshots" "$raw" >/dev/null 2>"$raw/log" \
  || { cat "$raw/log" >&2; exit 1; }

mkdir -p "$out"
while read -r window picture; do
  cp "$raw/$window.png" "$out/$picture.png"
done <<'LIST'
frmCar-selected main-window
frmVehicleInfo vehicle-information
frmInsurance insurance
frmBrowse service-log
frmSummary summary
frmInfoReport vehicle-report
frmFuelEconomy fuel-economy
frmFuelEconomy-compare fuel-economy-compare
frmHistory service-history
frmReminders reminders
frmDueAtStart-start due-at-start
frmQuickFill quick-fill-up
frmGarage garage
LIST
pdftoppm -png -r "$((80 * scale))" -singlefile "$raw/frmPrintSummary-printed.pdf" "$out/summary-printed"
ls "$out"/*.png
