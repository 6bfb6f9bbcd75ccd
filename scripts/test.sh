#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB server of its own, runs every test, stops it;
# then the tests of workstations on a local three-node cluster (TOLV_CLUSTER=0 leaves them out).
# Extra arguments go to ctest (e.g. -j3, -R name).
# The test programs that drive windows run each on a desktop of its own (scripts/tela-de-teste.sh): a
# virtual display with a window manager; TOLV_TELAS=<first>-<last> keeps a run's displays inside a range.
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
# The test programs only (and, sanitized, the program that one of them starts to end it with a signal): the
# programs themselves were compiled above.
TOLV_BUILD=testes scripts/build.sh tolv_testes
export TOLV_DB_NAME=testdb TOLV_DB_PORT="${TOLV_TEST_PORT:-33062}" TOLV_DB_DESCARTAVEL=1
scripts/db.sh start
trap 'TOLV_DB_NAME=testdb TOLV_DB_PORT=$TOLV_DB_PORT "$ROOT/scripts/db.sh" stop' EXIT
eval "$(scripts/db.sh env)"
BUILD="$(cd "${TOLV_BUILD_DIR:-build}" && pwd)"
(cd "$BUILD" && ctest --output-on-failure -j "$(nproc)" "$@")

# Then workstations on the three nodes of a local cluster (scripts/cluster.sh), started here with
# throwaway data and stopped at the end; TOLV_CLUSTER=0 leaves them out. Unless TOLV_CLUSTER_PORTS names
# them, the nodes' ports follow from the private server's, so that runs on one machine with test ports
# less than 200 apart never meet: client ports 28000 + 3 x (port mod 1000) and the two after it (each node also
# takes its client port + 500, + 600 and + 700). All of them stay below 32768, where the system's range of
# outgoing ports begins: a node that joins late would otherwise find its port taken by another's connection.
if [ "${TOLV_CLUSTER:-1}" != 0 ]; then
  export TOLV_CLUSTER_NAME=teste
  if [ -z "${TOLV_CLUSTER_PORTS:-}" ]; then
    base=$((28000 + 3 * (TOLV_DB_PORT % 1000)))
    export TOLV_CLUSTER_PORTS="$base $((base + 1)) $((base + 2))"
  fi
  trap 'TOLV_DB_NAME=testdb TOLV_DB_PORT=$TOLV_DB_PORT "$ROOT/scripts/db.sh" stop; "$ROOT/scripts/cluster.sh" stop' EXIT
  echo "Cluster de três nós para os testes de estações espalhadas pelos nós (portas $TOLV_CLUSTER_PORTS)..."
  scripts/cluster.sh start
  eval "$(scripts/cluster.sh env 1)"
  export TOLV_CLUSTER_SCRIPT="$ROOT/scripts/cluster.sh"
  (cd "$BUILD" && QT_QPA_PLATFORM=offscreen ./pos/tolv_pos_cluster_tests)
fi
