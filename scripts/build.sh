#!/usr/bin/env bash
# Configures (once) and builds into build/ with Ninja. Extra arguments go to ninja (targets).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${TOLV_BUILD_DIR:-build}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="${TOLV_BUILD_TYPE:-Debug}"
fi
cmake --build "$BUILD_DIR" -- "$@"
