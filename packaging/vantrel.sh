#!/bin/sh
# Starts Vantrel in the records folder ~/Vantrel, made on first start. The program keeps
# its files in the folder it starts in and takes no command line.
set -eu
program="$(dirname -- "$(readlink -f -- "$0")")/@VANTREL_PROGRAM_FROM_LAUNCHER@"
records="${HOME:?HOME is not set}/Vantrel"
mkdir -p -- "$records"
cd -- "$records"
exec "$program"
