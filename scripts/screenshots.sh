#!/usr/bin/env bash
# Saves pictures of the program's windows under a virtual display, to check their Portuguese texts.
#   scripts/screenshots.sh [folder]   (default: .run/telas)
set -euo pipefail
cd "$(dirname "$0")/.."
OUT="${1:-.run/telas}"
BUILD_DIR="${TOLV_BUILD_DIR:-build}"
scripts/build.sh tolv-telas >/dev/null
mkdir -p "$OUT"
xvfb-run -a -s "-screen 0 1280x800x24" "$BUILD_DIR/app/tolv-telas" "$OUT"
