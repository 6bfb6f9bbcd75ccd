#!/usr/bin/env bash
# The project's private MariaDB server: a data folder under .run/, a socket and a loopback port.
#   scripts/db.sh start   initialise (first time) and start; prints nothing else
#   scripts/db.sh stop    stop it
#   scripts/db.sh env     the variables that reach it (for eval)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)/.run/${TOLV_DB_NAME:-db}"
DATA="$ROOT/data"
SOCK="$ROOT/mysqld.sock"
PORT="${TOLV_DB_PORT:-33061}"
PIDFILE="$ROOT/mysqld.pid"
LOG="$ROOT/mysqld.log"
# A temporary folder of its own: a starting server deletes every "#sql*" file in its temporary folder,
# which in a shared /tmp would be the live temporary tables of the other servers of this machine.
TMP="$ROOT/tmp"
# A certificate authority and a server certificate for 127.0.0.1, made once, so that tests reach the
# server over TLS with the certificate verified (the plain connections stay as they are).
TLS="$ROOT/tls"

make_tls() {
  [ -f "$TLS/server-cert.pem" ] && return 0
  mkdir -p "$TLS"
  chmod 700 "$TLS"
  (
    cd "$TLS"
    openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=tolv-teste-ca" \
      -keyout ca-key.pem -out ca.pem >/dev/null 2>&1
    openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout server-key.pem -out server.csr >/dev/null 2>&1
    printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' >san.ext
    openssl x509 -req -in server.csr -CA ca.pem -CAkey ca-key.pem -CAcreateserial -days 3650 \
      -extfile san.ext -out server-cert.pem >/dev/null 2>&1
    chmod 600 ./*.pem
  )
}

client() { mariadb --no-defaults --socket="$SOCK" -uroot "$@"; }

case "${1:-}" in
start)
  mkdir -p "$ROOT" "$TMP"
  if [ ! -d "$DATA/mysql" ]; then
    mariadb-install-db --no-defaults --datadir="$DATA" --user="$(id -un)" \
      --auth-root-authentication-method=normal --skip-test-db --tmpdir="$TMP" >"$ROOT/install.log" 2>&1
  fi
  if [ -f "$PIDFILE" ] && kill -0 "$(cat "$PIDFILE")" 2>/dev/null; then
    exit 0
  fi
  make_tls
  # A buffer pool that holds a year of archived sale items (about 350 MB for a million rows): reports
  # over the archive read every page of it, and a smaller pool rereads them from disk on every run.
  # The tests' server (TOLV_DB_DESCARTAVEL=1) keeps throwaway data: its tables share one file and nothing
  # is synced to disk, so that each test program creates its database from schema/ in about a quarter of
  # the time. The program's own server keeps the safe defaults.
  RAPIDO=()
  if [ "${TOLV_DB_DESCARTAVEL:-0}" = 1 ]; then
    RAPIDO=(--innodb-file-per-table=0 --innodb-doublewrite=0 --innodb-flush-method=nosync)
  else
    # The server's scheduled events (the management assistant's samples every 30 minutes); the test
    # servers leave them off, so no sample lands in the middle of a test.
    RAPIDO=(--event-scheduler=ON)
  fi
  mariadbd --no-defaults --datadir="$DATA" --socket="$SOCK" --port="$PORT" --bind-address=127.0.0.1 \
    --user="$(id -un)" --skip-log-bin --pid-file="$PIDFILE" --log-error="$LOG" --tmpdir="$TMP" \
    --innodb-buffer-pool-size=1G --innodb-flush-log-at-trx-commit=2 --max-connections=500 "${RAPIDO[@]}" \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci \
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
