#!/usr/bin/env bash
# The project's private MariaDB server: a data folder under .run/, a socket and a loopback port.
#   scripts/db.sh start   initialise (first time) and start; prints nothing else
#   scripts/db.sh stop    stop it
#   scripts/db.sh env     the variables that reach it (for eval)
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/servidor-comum.sh
ROOT="$(pwd)/.run/${TOLV_DB_NAME:-db}"
DATA="$ROOT/data"
SOCK="$ROOT/mysqld.sock"
PORT="${TOLV_DB_PORT:-33061}"
PIDFILE="$ROOT/mysqld.pid"
LOG="$ROOT/mysqld.log"
# A temporary folder of its own: a starting server deletes every "#sql*" file in its temporary folder,
# which in a shared /tmp would be the live temporary tables of the other servers of this machine.
TMP="$ROOT/tmp"
# The certificates of the server (scripts/servidor-comum.sh, make_tls).
TLS="$ROOT/tls"

client() { mariadb --no-defaults --socket="$SOCK" -uroot "$@"; }

case "${1:-}" in
start)
  mkdir -p "$ROOT" "$TMP"
  if [ ! -d "$DATA/mysql" ]; then
    instalar_dados "$DATA" "$TMP" "$ROOT/install.log"
  fi
  if [ -f "$PIDFILE" ] && kill -0 "$(cat "$PIDFILE")" 2>/dev/null; then
    exit 0
  fi
  make_tls "$TLS"
  opcoes_comuns
  # A buffer pool that holds a year of archived sale items (about 350 MB for a million rows): reports
  # over the archive read every page of it, and a smaller pool rereads them from disk on every run.
  mariadbd --no-defaults --datadir="$DATA" --socket="$SOCK" --port="$PORT" --bind-address=127.0.0.1 \
    --user="$(id -un)" --skip-log-bin --pid-file="$PIDFILE" --log-error="$LOG" --tmpdir="$TMP" \
    --innodb-buffer-pool-size=1G "${OPCOES[@]}" \
    --ssl-ca="$TLS/ca.pem" --ssl-cert="$TLS/server-cert.pem" --ssl-key="$TLS/server-key.pem" >/dev/null 2>&1 &
  for _ in $(seq 1 100); do
    if client -e "select 1" >/dev/null 2>&1; then exit 0; fi
    sleep 0.2
  done
  echo "O servidor MariaDB privado não iniciou; veja $LOG" >&2
  exit 1
  ;;
stop)
  if [ -f "$PIDFILE" ]; then
    pid="$(cat "$PIDFILE")"
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  ;;
env)
  echo "export TOLV_TEST_DB_SOCKET='$SOCK' TOLV_TEST_DB_HOST=127.0.0.1 TOLV_TEST_DB_PORT=$PORT TOLV_TEST_DB_USER=root TOLV_TEST_DB_PASSWORD='' TOLV_TEST_DB_TLS_CA='$TLS/ca.pem'"
  ;;
client)
  shift; client "$@"
  ;;
*)
  echo "uso: scripts/db.sh start|stop|env|client" >&2; exit 2
  ;;
esac
