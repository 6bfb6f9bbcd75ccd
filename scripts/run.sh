#!/usr/bin/env bash
# Runs the program with its private database server: installs what is missing, builds the program and
# its companion programs (not the tests) optimised with debug information into build-programa/
# (scripts/build.sh, TOLV_BUILD=programa), starts the server under .run/db (socket and 127.0.0.1 on
# the port TOLV_DB_PORT, default 33061), creates the database user "tolv" with a random
# password kept in .run/db/secret (first run), writes ip.cnf into $TOLV_HOME when missing, starts tolv.
# The program creates the database from schema/ at its first start.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
# The program, the tools it starts beside itself (connection setup, table repair, the simulated TEF
# manager) and the demonstration companions the README names (chat server, pumps, NF-e emitter).
export TOLV_BUILD=programa
scripts/build.sh tolv_programa
BUILD_DIR="${TOLV_BUILD_DIR:-build-programa}"
export TOLV_DB_NAME=db TOLV_DB_PORT="${TOLV_DB_PORT:-33061}"
# The backup window stops and starts this server through the same script (its data folder is copied
# or archived meanwhile).
export TOLV_DB_SCRIPT="$(pwd)/scripts/db.sh"
scripts/db.sh start

SECRET=.run/db/secret
. scripts/servidor-comum.sh
criar_usuario_tolv "$SECRET" scripts/db.sh client

export TOLV_HOME="${TOLV_HOME:-$HOME/.local/share/tolv.net}"
mkdir -p "$TOLV_HOME"
# The update history the main window shows (Windows-1252, as the installation writes it).
[ -e "$TOLV_HOME/historico_tolvnet.txt" ] || cp config/instalacao/historico_tolvnet.txt "$TOLV_HOME/"
# The sample seed scripts of the official lists (CFOP, NCM, PIS/COFINS, ST, IBPT), where the installation
# has none of its own.
mkdir -p "$TOLV_HOME/sql"
for f in config/instalacao/sql/*.sql; do
  [ -e "$TOLV_HOME/sql/$(basename "$f")" ] || cp "$f" "$TOLV_HOME/sql/"
done
if [ ! -f "$TOLV_HOME/ip.cnf" ]; then
  "$BUILD_DIR/app/tolv-conexao" --host "127.0.0.1:$TOLV_DB_PORT" --usuario tolv --banco tolv --senha-arquivo "$(pwd)/$SECRET"
  chmod 600 "$TOLV_HOME/ip.cnf"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "Nenhuma tela gráfica (DISPLAY) encontrada; para testar sem tela use: xvfb-run -a scripts/run.sh" >&2
fi
exec "$BUILD_DIR/app/tolv" "$@"
