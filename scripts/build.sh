#!/usr/bin/env bash
# Builds one of the project's two builds with Ninja. Extra arguments go to ninja (targets, -jN).
#   TOLV_BUILD=testes (default)  build/           the tests' build, no optimisation (TOLV_BUILD_TYPE, default None),
#                                                  under AddressSanitizer and UndefinedBehaviorSanitizer, without
#                                                  debug information; TOLV_SANITIZE=OFF builds it plain (quicker to
#                                                  compile and run while working on one test)
#   TOLV_BUILD=programa          build-programa/  the program as a shop runs it: optimised with debug information
#                                                  (TOLV_BUILD_TYPE, default RelWithDebInfo); target tolv_programa is
#                                                  the program and its companions, the default everything but the
#                                                  tests (benchmarks included); TOLV_DEBUG_INFO=OFF leaves the
#                                                  debug information out (CI: scripts/test.sh)
# Each folder is configured at its first build and again whenever its build type, kind or debug information
# changes, so one kind never reuses the other's settings. TOLV_BUILD_DIR names another folder for the same kind.
set -euo pipefail
cd "$(dirname "$0")/.."
case "${TOLV_BUILD:-testes}" in
testes)
  BUILD_DIR="${TOLV_BUILD_DIR:-build}"
  TIPO="${TOLV_BUILD_TYPE:-None}"
  SANITIZE="${TOLV_SANITIZE:-ON}"
  DEPURACAO=ON
  ;;
programa)
  BUILD_DIR="${TOLV_BUILD_DIR:-build-programa}"
  TIPO="${TOLV_BUILD_TYPE:-RelWithDebInfo}"
  SANITIZE=OFF
  DEPURACAO="${TOLV_DEBUG_INFO:-ON}"
  ;;
*)
  echo "TOLV_BUILD deve ser 'testes' ou 'programa'" >&2
  exit 2
  ;;
esac

# The value a configured folder holds for a cache variable (empty when unset or not configured).
valor_cache() {
  sed -n "s/^$1:[A-Z]*=//p" "$BUILD_DIR/CMakeCache.txt" 2>/dev/null || true
}

if [ ! -f "$BUILD_DIR/build.ninja" ] || [ "$(valor_cache CMAKE_BUILD_TYPE)" != "$TIPO" ] ||
  [ "$(valor_cache TOLV_SANITIZE)" != "$SANITIZE" ] || [ "$(valor_cache TOLV_DEBUG_INFO)" != "$DEPURACAO" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$TIPO" -DTOLV_SANITIZE="$SANITIZE" \
    -DTOLV_DEBUG_INFO="$DEPURACAO"
fi
cmake --build "$BUILD_DIR" -- "$@"
