# What the private server (scripts/db.sh) and the local cluster (scripts/cluster.sh) share; sourced.

# A certificate authority and a server certificate for 127.0.0.1 in the folder $1, made once, so that
# tests reach the server over TLS with the certificate verified (the plain connections stay as they are).
make_tls() {
  local tls="$1"
  [ -f "$tls/server-cert.pem" ] && return 0
  mkdir -p "$tls"
  chmod 700 "$tls"
  (
    cd "$tls"
    openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=tolv-teste-ca" \
      -keyout ca-key.pem -out ca.pem >/dev/null 2>&1
    openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" -keyout server-key.pem -out server.csr >/dev/null 2>&1
    printf 'subjectAltName=IP:127.0.0.1,DNS:localhost\n' >san.ext
    openssl x509 -req -in server.csr -CA ca.pem -CAkey ca-key.pem -CAcreateserial -days 3650 \
      -extfile san.ext -out server-cert.pem >/dev/null 2>&1
    chmod 600 ./*.pem
  )
}

# The options every server of the project starts with. Every table has a primary key, and the servers
# refuse a table without one: a cluster node applies a row change by the row's key, and the private
# server keeps the same rule, so that a table that would fail on a cluster fails in the tests too.
opcoes_comuns() {
  OPCOES=(--character-set-server=utf8mb4 --collation-server=utf8mb4_general_ci --innodb-force-primary-key=ON
    --innodb-flush-log-at-trx-commit=2 --max-connections=500)
  # The tests' servers (TOLV_DB_DESCARTAVEL=1) keep throwaway data: their tables share one file and
  # nothing is synced to disk, so that each test program creates its database from schema/ in about a
  # quarter of the time. The program's own servers keep the safe defaults and run the scheduled events
  # (the management assistant's samples every 30 minutes); the test servers leave them off, so no
  # sample lands in the middle of a test.
  if [ "${TOLV_DB_DESCARTAVEL:-0}" = 1 ]; then
    OPCOES+=(--innodb-file-per-table=0 --innodb-doublewrite=0 --innodb-flush-method=nosync)
  else
    OPCOES+=(--event-scheduler=ON)
  fi
}

# A fresh data folder ($1), its temporary folder ($2) and the log of the installation ($3).
instalar_dados() {
  mariadb-install-db --no-defaults --datadir="$1" --user="$(id -un)" \
    --auth-root-authentication-method=normal --skip-test-db --tmpdir="$2" >"$3" 2>&1
}

# The database user "tolv" with the password in the file $1 (20 letters and digits, made the first
# time), created through the client command in the remaining arguments. The statements reach the
# client on its standard input (printf is a shell built-in), so the password never appears in a
# process list.
criar_usuario_tolv() {
  local segredo="$1"
  shift
  if [ ! -s "$segredo" ]; then
    # 20 letters and digits: the password column of ip.cnf holds 20 characters.
    # (Every command of the pipe reads its whole input: no early exit, no broken pipe.)
    (umask 077; head -c 96 /dev/urandom | base64 -w0 | tr -dc 'A-Za-z0-9' | cut -c1-20 >"$segredo")
  fi
  chmod 600 "$segredo"
  local senha h
  senha="$(cat "$segredo")"
  for h in 127.0.0.1 localhost; do
    printf "CREATE USER IF NOT EXISTS 'tolv'@'%s' IDENTIFIED BY '%s';\nALTER USER 'tolv'@'%s' IDENTIFIED BY '%s';\nGRANT ALL PRIVILEGES ON \`tolv\`.* TO 'tolv'@'%s';\n" \
      "$h" "$senha" "$h" "$senha" "$h" | "$@"
  done
}
