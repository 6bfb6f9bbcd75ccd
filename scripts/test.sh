#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB server of its own, runs every test, stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
scripts/setup.sh
# No debug information: the fastest build for a run of the tests.
TOLV_BUILD_TYPE="${TOLV_BUILD_TYPE:-None}" scripts/build.sh
export TOLV_DB_NAME=testdb TOLV_DB_PORT="${TOLV_TEST_PORT:-33062}" TOLV_DB_DESCARTAVEL=1
scripts/db.sh start
trap 'TOLV_DB_NAME=testdb TOLV_DB_PORT=$TOLV_DB_PORT "$ROOT/scripts/db.sh" stop' EXIT
eval "$(scripts/db.sh env)"
cd "${TOLV_BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)" "$@"
