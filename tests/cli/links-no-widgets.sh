#!/bin/sh
# The command-line tool works without a display: it must not need Qt's GUI
# or widget libraries. Reads the libraries the program asks the loader for.
set -eu
needed=$(readelf -d "$1" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p')
echo "$needed" | grep -q '^libQt6Core' || { echo "no Qt Core among: $needed"; exit 1; }
if echo "$needed" | grep -E '^libQt6(Gui|Widgets|OpenGL)'; then
  echo "nq310-cli needs a GUI library"
  exit 1
fi
