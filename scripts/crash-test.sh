#!/usr/bin/env bash
# Crash test: each writing command runs over and over in a child process on a real folder and is
# killed with SIGKILL at a random moment; after each kill every file must hold its old or its new
# contents and the folder must open as the program opens it at start. The folder lives on a small
# ext4 image mounted through a loop device when this runs as root and mounting works, otherwise
# in a plain temporary folder. The child is tests/crash/CrashChild.cpp.
# Then the readers of a log (vantrel-cli summary and economy) each run over and over on a log of a
# million entries that another program cuts short at a random moment: each must end by itself,
# with the figures or with a message, never by a signal.
# Usage: scripts/crash-test.sh [vantrel_crash_child executable] [kills per command]
set -euo pipefail
cd "$(dirname "$0")/.."
child="${1:-build/default/tests/vantrel_crash_child}"
kills="${2:-40}"
cli="$(dirname "$child")/../src/cli/vantrel-cli"
commands=(save-vehicle append-entry add-entry rewrite-entry delete-entry delete-vehicle import-entries)
budget=60

work="$(mktemp -d)"
mounted=""
cleanup() {
  if [ -n "$mounted" ]; then umount "$work/mnt" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

base="$work/plain"
mkdir -p "$base"
if [ "$(id -u)" -eq 0 ] && command -v mkfs.ext4 >/dev/null; then
  truncate -s 32M "$work/fs.img"
  mkdir -p "$work/mnt"
  if mkfs.ext4 -q -F "$work/fs.img" >/dev/null 2>&1 &&
    mount -o loop "$work/fs.img" "$work/mnt" 2>/dev/null; then
    mounted=yes
    base="$work/mnt"
  fi
fi
if [ -n "$mounted" ]; then
  echo "crash test on a loop-mounted ext4 image"
else
  echo "crash test on a plain folder ($(stat -f -c %T "$base"))"
fi

export QT_QPA_PLATFORM=offscreen
deadline=$((SECONDS + budget))
per_command_seconds=$((budget / ${#commands[@]}))
total_kills=0
total_losses=0
for command in "${commands[@]}"; do
  done_kills=0
  losses=0
  leftovers=0
  stop=$((SECONDS + per_command_seconds))
  while [ "$done_kills" -lt "$kills" ] && [ "$SECONDS" -lt "$stop" ] && [ "$SECONDS" -lt "$deadline" ]; do
    folder="$base/$command-$done_kills"
    ready="$work/ready"
    mkdir -p "$folder"
    rm -f "$ready"
    "$child" prepare "$command" "$folder"
    "$child" run "$command" "$folder" "$ready" &
    pid=$!
    while [ ! -e "$ready" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.002; done
    # Up to 30 ms of work before the kill.
    sleep "0.0$(printf '%02d' $((RANDOM % 30)))"
    kill -KILL "$pid" 2>/dev/null || true
    status=0
    wait "$pid" 2>/dev/null || status=$?
    if [ "$status" -ne 137 ]; then
      echo "$command: the child ended by itself (status $status) before the kill"
      losses=$((losses + 1))
    fi
    if ! report="$("$child" check "$command" "$folder")"; then
      losses=$((losses + 1))
    fi
    if [ -n "$report" ]; then leftovers=$((leftovers + 1)); fi
    rm -rf "$folder"
    done_kills=$((done_kills + 1))
  done
  echo "$command: $done_kills kills, $losses losses, $leftovers kills left a scratch file"
  total_kills=$((total_kills + done_kills))
  total_losses=$((total_losses + losses))
done
echo "crash test: $total_kills kills, $total_losses losses"

readers=(summary economy)
cuts=0
signals=0
shrink="$work/shrink"
mkdir -p "$shrink/master"
"$child" prepare read-log "$shrink/master"
for reader in "${readers[@]}"; do
  reader_signals=0
  for trial in $(seq 1 40); do
    folder="$shrink/$reader-$trial"
    mkdir -p "$folder"
    cp "$shrink/master/CAR" "$shrink/master/CAR.DAT" "$folder/"
    "$cli" --folder "$folder" "$reader" CAR >/dev/null 2>&1 &
    pid=$!
    # Up to 30 ms of reading, then the log is cut to a random length.
    sleep "0.0$(printf '%02d' $((RANDOM % 30)))"
    truncate -s $((RANDOM * 100)) "$folder/CAR.DAT"
    status=0
    wait "$pid" || status=$?
    if [ "$status" -gt 1 ]; then
      echo "$reader: ended with status $status while the log was cut short"
      reader_signals=$((reader_signals + 1))
    fi
    rm -rf "$folder"
    cuts=$((cuts + 1))
  done
  echo "$reader: 40 logs cut short while read, $reader_signals ended by a signal or failed"
  signals=$((signals + reader_signals))
done
echo "shrink test: $cuts logs cut short, $signals readers ended by a signal or failed"
[ "$total_losses" -eq 0 ] && [ "$signals" -eq 0 ]
