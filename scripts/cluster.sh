#!/usr/bin/env bash
# A MariaDB Galera cluster of three nodes on this machine, for tests and trials of the program on a
# cluster: each node has its data folder under .cluster/<name>/n<i> (name: TOLV_CLUSTER_NAME, default
# "cluster"), a socket there and a loopback port. A joining node receives the others' state by
# mariadb-backup (the rsync method does not work when the server runs as root).
#   scripts/cluster.sh start [i]   the whole cluster (the first node to start bootstraps it), or node i,
#                                  which joins the nodes running; creates the user "tolv" (password in
#                                  .cluster/<name>/secret) and returns when the nodes are synced
#   scripts/cluster.sh stop [i]    the whole cluster (the last node to stop is the one to bootstrap it
#                                  next time), or node i
#   scripts/cluster.sh kill i      SIGKILL node i, as a power cut of that machine
#   scripts/cluster.sh status      state of each node and size of the cluster
#   scripts/cluster.sh env [i]     the variables that reach node i (default 1), for eval, and
#                                  TOLV_CLUSTER_HOSTS, the list of every node's host:port
#   scripts/cluster.sh client i    the mariadb client on node i
# Ports: TOLV_CLUSTER_PORTS (default "34061 34062 34063") are the client ports of the nodes; each node
# takes for the cluster's traffic its client port + 500, for incremental state transfer + 600 and for
# full state transfer + 700. TOLV_DB_DESCARTAVEL=1 keeps throwaway data as scripts/db.sh does;
# TOLV_CLUSTER_POOL is each node's buffer pool (default 256M).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/servidor-comum.sh
NOME="${TOLV_CLUSTER_NAME:-cluster}"
BASE="$(pwd)/.cluster/$NOME"
read -r -a PORTAS <<<"${TOLV_CLUSTER_PORTS:-34061 34062 34063}"
N=${#PORTAS[@]}
TLS="$BASE/tls"
GALERA=/usr/lib/galera/libgalera_smm.so

pasta() { echo "$BASE/n$1"; }
porta() { echo "${PORTAS[$(($1 - 1))]}"; }
sock() { echo "$(pasta "$1")/mysqld.sock"; }
pidfile() { echo "$(pasta "$1")/mysqld.pid"; }
client() {
  local i="$1"
  shift
  mariadb --no-defaults --socket="$(sock "$i")" -uroot "$@"
}
ativo() { [ -f "$(pidfile "$1")" ] && kill -0 "$(cat "$(pidfile "$1")")" 2>/dev/null; }
estado() { client "$1" -N -B -e "SHOW STATUS LIKE 'wsrep_local_state_comment'" 2>/dev/null | cut -f2; }
tamanho() { client "$1" -N -B -e "SHOW STATUS LIKE 'wsrep_cluster_size'" 2>/dev/null | cut -f2; }
enderecos() {
  local i lista=""
  for i in $(seq 1 "$N"); do lista+="${lista:+,}127.0.0.1:$(($(porta "$i") + 500))"; done
  echo "$lista"
}

validar() {
  [[ "$1" =~ ^[0-9]+$ ]] && [ "$1" -ge 1 ] && [ "$1" -le "$N" ] && return 0
  echo "nó inválido: $1 (1 a $N)" >&2
  exit 2
}

# The node that may bootstrap the cluster: the one that stopped last (safe_to_bootstrap: 1 in its
# grastate.dat); after a power cut of every node, the one with the highest position, or node 1.
no_para_iniciar() {
  local i melhor=1 maior=-2 seqno
  for i in $(seq 1 "$N"); do
    local g="$(pasta "$i")/data/grastate.dat"
    [ -f "$g" ] || continue
    if grep -q '^safe_to_bootstrap: *1' "$g"; then
      echo "$i"
      return
    fi
    seqno="$(sed -n 's/^seqno: *//p' "$g")"
    if [ -n "$seqno" ] && [ "$seqno" -gt "$maior" ]; then
      maior="$seqno"
      melhor="$i"
    fi
  done
  local g="$(pasta "$melhor")/data/grastate.dat"
  if [ -f "$g" ]; then
    echo "Nenhum nó parou por último em ordem; o nó $melhor inicia o cluster" >&2
    sed -i 's/^safe_to_bootstrap: *0/safe_to_bootstrap: 1/' "$g"
  fi
  echo "$melhor"
}

# The options of node $1.
opcoes_no() {
  local i="$1" p d
  p="$(porta "$i")"
  d="$(pasta "$i")"
  opcoes_comuns
  NO=(--defaults-file="$d/my.cnf" --datadir="$d/data" --socket="$(sock "$i")" --port="$p" --bind-address=127.0.0.1
    --user="$(id -un)" --skip-log-bin --pid-file="$(pidfile "$i")" --log-error="$d/mysqld.log" --tmpdir="$d/tmp"
    "${OPCOES[@]}"
    --ssl-ca="$TLS/ca.pem" --ssl-cert="$TLS/server-cert.pem" --ssl-key="$TLS/server-key.pem"
    --binlog-format=ROW --default-storage-engine=InnoDB --innodb-autoinc-lock-mode=2
    --wsrep-on=ON --wsrep-provider="$GALERA" --wsrep-cluster-name="tolv-$NOME"
    --wsrep-cluster-address="gcomm://$(enderecos)" --wsrep-node-name="n$i"
    --wsrep-node-address="127.0.0.1:$((p + 500))" --wsrep-node-incoming-address="127.0.0.1:$p"
    --wsrep-provider-options="gmcast.listen_addr=tcp://127.0.0.1:$((p + 500));ist.recv_addr=127.0.0.1:$((p + 600));gcache.size=256M"
    --wsrep-sst-method=mariabackup --wsrep-sst-receive-address="127.0.0.1:$((p + 700))" --wsrep-sst-auth="root:")
}

# Launches node $1 in the background (its process id in LANCADO); with $2 = novo it bootstraps a new
# cluster.
lancar_no() {
  local i="$1" modo="${2:-}" d
  d="$(pasta "$i")"
  mkdir -p "$d/data" "$d/tmp"
  LANCADO=""
  ativo "$i" && return 0
  # Only the node that bootstraps needs the system tables; a joining node receives everything.
  if [ "$modo" = novo ] && [ ! -d "$d/data/mysql" ]; then
    instalar_dados "$d/data" "$d/tmp" "$d/install.log"
  fi
  # A file of options of the node's own: the state transfer scripts read it (and not the machine's
  # /etc/mysql, whose settings send their log to a syslog this machine may not have). The buffer pool
  # is set there: on the command line the transfer script hands it on to mariadb-backup, which
  # refuses it.
  printf '[mysqld]\ninnodb-buffer-pool-size=%s\n[sst]\nsst-syslog=-1\nsst-log-archive-dir=%s\n' \
    "${TOLV_CLUSTER_POOL:-256M}" "$d/sst-logs" >"$d/my.cnf"
  opcoes_no "$i"
  local extra=()
  [ "$modo" = novo ] && extra=(--wsrep-new-cluster)
  # A node that was killed left no position in grastate.dat: it is read from its own data (as the
  # service scripts do), so that the node receives only what it missed and not a full copy.
  if [ -d "$d/data/mysql" ] && grep -q '^seqno: *-1' "$d/data/grastate.dat" 2>/dev/null; then
    local pos
    mariadbd "${NO[@]}" --log-error="$d/recover.log" --wsrep-recover >/dev/null 2>&1 || true
    pos="$(sed -n 's/.*WSREP: Recovered position: *\([^ ]*\).*/\1/p' "$d/recover.log" | tail -1)"
    rm -f "$d/recover.log"
    [ -n "$pos" ] && extra+=(--wsrep-start-position="$pos")
  fi
  mariadbd "${NO[@]}" "${extra[@]}" >/dev/null 2>&1 &
  LANCADO=$!
}

# Waits until node $1, launched as process $2, is synced.
esperar_no() {
  local i="$1" pid="$2"
  # A full state transfer copies the donor's data folder: minutes at most on a test cluster.
  for _ in $(seq 1 1500); do
    if [ "$(estado "$i")" = Synced ]; then return 0; fi
    [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  echo "O nó $i do cluster não entrou em sincronia; veja $(pasta "$i")/mysqld.log" >&2
  exit 1
}

parar_no() {
  local i="$1" pid
  [ -f "$(pidfile "$i")" ] || return 0
  pid="$(cat "$(pidfile "$i")")"
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 1 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
}

algum_ativo() {
  local i
  for i in $(seq 1 "$N"); do
    if ativo "$i" && [ "$(estado "$i")" = Synced ]; then return 0; fi
  done
  return 1
}

iniciar() {
  mkdir -p "$BASE"
  make_tls "$TLS"
  if [ -n "${1:-}" ]; then
    validar "$1"
    if algum_ativo; then lancar_no "$1"; else lancar_no "$1" novo; fi
    esperar_no "$1" "$LANCADO"
  else
    local primeiro i pids=()
    if ! algum_ativo; then
      primeiro="$(no_para_iniciar)"
      lancar_no "$primeiro" novo
      esperar_no "$primeiro" "$LANCADO"
    fi
    # The others join together, each from a donor of its own where one is free.
    for i in $(seq 1 "$N"); do
      lancar_no "$i"
      pids[$i]="$LANCADO"
    done
    for i in $(seq 1 "$N"); do esperar_no "$i" "${pids[$i]}"; done
  fi
  local i
  for i in $(seq 1 "$N"); do
    if ativo "$i" && [ "$(estado "$i")" = Synced ]; then
      criar_usuario_tolv "$BASE/secret" client "$i"
      return 0
    fi
  done
}

case "${1:-}" in
start)
  iniciar "${2:-}"
  ;;
stop)
  if [ -n "${2:-}" ]; then
    validar "$2"
    parar_no "$2"
  else
    for i in $(seq "$N" -1 1); do parar_no "$i"; done
  fi
  ;;
kill)
  validar "${2:-}"
  if ativo "$2"; then
    pid="$(cat "$(pidfile "$2")")"
    kill -9 "$pid"
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
  fi
  ;;
status)
  for i in $(seq 1 "$N"); do
    if ativo "$i"; then
      echo "nó $i (127.0.0.1:$(porta "$i")): $(estado "$i"), cluster de $(tamanho "$i") nós"
    else
      echo "nó $i (127.0.0.1:$(porta "$i")): parado"
    fi
  done
  ;;
env)
  i="${2:-1}"
  validar "$i"
  hosts=""
  for j in $(seq 1 "$N"); do hosts+="${hosts:+,}127.0.0.1:$(porta "$j")"; done
  echo "export TOLV_TEST_DB_SOCKET='$(sock "$i")' TOLV_TEST_DB_HOST=127.0.0.1 TOLV_TEST_DB_PORT=$(porta "$i") TOLV_TEST_DB_USER=root TOLV_TEST_DB_PASSWORD='' TOLV_TEST_DB_TLS_CA='$TLS/ca.pem' TOLV_CLUSTER_HOSTS='$hosts'"
  ;;
client)
  validar "${2:-}"
  i="$2"
  shift 2
  client "$i" "$@"
  ;;
*)
  echo "uso: scripts/cluster.sh start [nó]|stop [nó]|kill nó|status|env [nó]|client nó" >&2
  exit 2
  ;;
esac
