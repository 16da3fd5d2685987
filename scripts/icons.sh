#!/usr/bin/env bash
# Draws the menu icon's PNG sizes from its SVG (rsvg-convert, Debian package
# librsvg2-bin). Run after changing resources/desktop/th.co.kestrune.Meridane.svg
# and commit the PNGs with it.
set -euo pipefail
cd "$(dirname "$0")/../resources/desktop"
id=th.co.kestrune.Meridane
for size in 48 256; do
  rsvg-convert -w "$size" -h "$size" "$id.svg" -o "icons/$id-$size.png"
done
