#!/usr/bin/env bash
# Installs what is missing, builds, starts a private MariaDB server of its own, runs every test, stops it;
# then the tests of workstations on a local three-node cluster (TOLV_CLUSTER=0 leaves them out).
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
BUILD="$(cd "${TOLV_BUILD_DIR:-build}" && pwd)"
(cd "$BUILD" && ctest --output-on-failure -j "$(nproc)" "$@")

# Then workstations on the three nodes of a local cluster (scripts/cluster.sh), started here with
# throwaway data and stopped at the end; TOLV_CLUSTER=0 leaves them out. Unless TOLV_CLUSTER_PORTS names
# them, the nodes' ports follow from the private server's, so that runs on one machine with test ports
# less than 200 apart never meet: client ports 34000 + 3 x (port mod 1000) and the two after it (each node also
# takes its client port + 500, + 600 and + 700).
if [ "${TOLV_CLUSTER:-1}" != 0 ]; then
  export TOLV_CLUSTER_NAME=teste
  if [ -z "${TOLV_CLUSTER_PORTS:-}" ]; then
    base=$((34000 + 3 * (TOLV_DB_PORT % 1000)))
    export TOLV_CLUSTER_PORTS="$base $((base + 1)) $((base + 2))"
  fi
  trap 'TOLV_DB_NAME=testdb TOLV_DB_PORT=$TOLV_DB_PORT "$ROOT/scripts/db.sh" stop; "$ROOT/scripts/cluster.sh" stop' EXIT
  echo "Cluster de três nós para os testes de estações espalhadas pelos nós (portas $TOLV_CLUSTER_PORTS)..."
  scripts/cluster.sh start
  eval "$(scripts/cluster.sh env 1)"
  export TOLV_CLUSTER_SCRIPT="$ROOT/scripts/cluster.sh"
  (cd "$BUILD" && QT_QPA_PLATFORM=offscreen ./pos/tolv_pos_cluster_tests)
fi
