#!/bin/sh
# Checks the systemd user units as systemd reads them: every setting understood, the timer's
# calendar read, the unit it starts found, the program the service runs there. systemd looks for a
# program named without a folder in the system's own folders only, so the service is checked
# running the vantrel-cli that was built.
# Usage: verify-units.sh SYSTEMD-ANALYZE UNITS-FOLDER VANTREL-CLI
set -eu
analyze="$1" units="$2" cli="$3"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
sed "s|^ExecStart=vantrel-cli |ExecStart=$cli |" "$units/vantrel-due.service" \
  >"$scratch/vantrel-due.service"
grep -qxF "ExecStart=$cli due --notify" "$scratch/vantrel-due.service" \
  || { echo "vantrel-due.service does not run: vantrel-cli due --notify" >&2; exit 1; }
cp "$units/vantrel-due.timer" "$scratch/"
grep -qx 'OnCalendar=daily' "$scratch/vantrel-due.timer" \
  && grep -qx 'Persistent=true' "$scratch/vantrel-due.timer" \
  || { echo "vantrel-due.timer is not daily and persistent" >&2; exit 1; }
said="$("$analyze" verify --man=no "$scratch/vantrel-due.service" "$scratch/vantrel-due.timer" 2>&1)" \
  || { echo "$said" >&2; exit 1; }
[ -z "$said" ] || { echo "$said" >&2; exit 1; }
echo "systemd-analyze finds no fault with vantrel-due.service and vantrel-due.timer"
