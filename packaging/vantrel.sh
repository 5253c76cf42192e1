#!/bin/sh
# Starts Vantrel on a records folder: the folder named, or ~/Vantrel, made on first start.
# --help and --version print and end, making nothing.
set -eu
program="$(dirname -- "$(readlink -f -- "$0")")/@VANTREL_PROGRAM_FROM_LAUNCHER@"

usage() {
  cat <<'TEXT'
Usage: vantrel [FOLDER]
       vantrel --help | --version

Vantrel keeps the records of your vehicles: for each one a vehicle file (make, model,
dealer, lien holder, insurance) and a service log of fuel, oil, filters, fluids, repairs
and other expenses. It shows what each vehicle costs to run, on screen and on a printed
page, and prints a report of the whole vehicle record.

FOLDER is the records folder, where each vehicle is kept as two files: NAME, the
vehicle file, and NAME.DAT, its service log. Without FOLDER the records are kept in
~/Vantrel, which is made the first time. Only one Vantrel at a time works on a folder;
a second start on the same folder brings the open one to the front and ends.

  -h, --help     show this text and end
  -v, --version  show the version and end

See vantrel(1) for more.
TEXT
}

for argument in "$@"; do
  case "$argument" in
    -h | --help) usage; exit 0 ;;
    -v | --version) exec "$program" --version ;;
  esac
done
for argument in "$@"; do
  case "$argument" in
    -*) printf 'Unknown option %s.\nTry: vantrel --help\n' "$argument" >&2; exit 2 ;;
  esac
done
if [ "$#" -gt 1 ]; then
  printf 'Name one records folder at most.\nTry: vantrel --help\n' >&2
  exit 2
fi
if [ "$#" -eq 0 ]; then
  records="${HOME:?HOME is not set}/Vantrel"
  mkdir -p -- "$records"
  set -- "$records"
fi
exec "$program" "$1"
