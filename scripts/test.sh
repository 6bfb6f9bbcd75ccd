#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB server of its own, runs every test, stops it.
# Extra arguments go to ctest (e.g. -j3, -R name).
# Two builds (scripts/build.sh), each in its own folder:
#   - the program as a shop runs it, optimised (build-programa/): a warning that signals undefined
#     behaviour there stops the run before any test;
#   - the tests (build/), under AddressSanitizer and UndefinedBehaviorSanitizer, where a
#     finding fails its test.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
scripts/setup.sh
# CI builds a fresh clone in a folder of its own: every compilation misses the cache, and ccache's own
# work on a miss (preprocessing, hashing, storing) costs about a third more CPU than the compiler alone.
# There the program is compiled optimised as a shop runs it but without debug information: the warnings
# are the same, and nobody debugs CI's program.
DEPURACAO=ON
if [ "${CI:-}" = true ]; then
  export CCACHE_DISABLE=1
  DEPURACAO=OFF
fi
# The program as scripts/run.sh builds it (not the benchmarks); its build takes its own type and folder,
# whatever the tests' build was told.
TOLV_BUILD=programa TOLV_BUILD_TYPE= TOLV_BUILD_DIR= TOLV_DEBUG_INFO=$DEPURACAO scripts/build.sh tolv_programa
# The test programs only: the programs themselves were compiled above, and no test starts one.
TOLV_BUILD=testes scripts/build.sh tolv_testes
export TOLV_DB_NAME=testdb TOLV_DB_PORT="${TOLV_TEST_PORT:-33062}" TOLV_DB_DESCARTAVEL=1
scripts/db.sh start
trap 'TOLV_DB_NAME=testdb TOLV_DB_PORT=$TOLV_DB_PORT "$ROOT/scripts/db.sh" stop' EXIT
eval "$(scripts/db.sh env)"
cd "${TOLV_BUILD_DIR:-build}"
ctest --output-on-failure -j "$(nproc)" "$@"
