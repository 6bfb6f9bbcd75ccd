#!/usr/bin/env bash
# Saves a picture of every window of the program (one PNG per window class), each opened over a small
# sample shop, under a virtual 1280x800 display, to check their Portuguese texts and layout.
#   scripts/screenshots.sh [folder [class...]]   (default folder: .run/telas; classes: only those windows)
# The sample lives in a database of its own, created and dropped by the run, on the private server
# named by TOLV_TEST_DB_* when set (the tests' server), else on a private server of this script under
# .run/telas-db (port TOLV_TELAS_PORT, default 33063), started here and stopped afterwards.
set -euo pipefail
cd "$(dirname "$0")/.."
OUT="${1:-.run/telas}"
[ $# -gt 0 ] && shift
# The windows as a shop sees them: the program's optimised build.
export TOLV_BUILD=programa
BUILD_DIR="${TOLV_BUILD_DIR:-build-programa}"
for programa in xvfb-run mariadbd; do
  if ! command -v "$programa" >/dev/null; then
    echo "$programa não encontrado; instale os pacotes com scripts/setup.sh" >&2
    exit 1
  fi
done
scripts/build.sh tolv-telas >/dev/null

if [ -z "${TOLV_TEST_DB_SOCKET:-}${TOLV_TEST_DB_PORT:-}" ]; then
  export TOLV_DB_NAME=telas-db TOLV_DB_PORT="${TOLV_TELAS_PORT:-33063}"
  PIDFILE=".run/$TOLV_DB_NAME/mysqld.pid"
  # A server this script finds running was started by someone else: it is left running.
  if ! { [ -f "$PIDFILE" ] && kill -0 "$(cat "$PIDFILE")" 2>/dev/null; }; then
    scripts/db.sh start
    trap 'scripts/db.sh stop' EXIT
  fi
  eval "$(scripts/db.sh env)"
fi

mkdir -p "$OUT"
# With a window manager (openbox) on the virtual display the windows get their frames, and the sizes
# printed include them.
xvfb-run -a -s "-screen 0 1280x800x24" sh -c '
  if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & sleep 1; fi
  exec "$0" "$@"' "$BUILD_DIR/app/tolv-telas" "$OUT" "$@"
