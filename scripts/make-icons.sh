#!/usr/bin/env bash
# Draws the PNG sizes of the program's icon from its SVG (packaging/icons/org.vantrel.Vantrel.svg)
# into packaging/icons/<size>x<size>.png. Run it after changing the SVG and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")/../packaging/icons"
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert --width="$size" --height="$size" --output="${size}x${size}.png" org.vantrel.Vantrel.svg
done
