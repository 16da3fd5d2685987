#!/usr/bin/env bash
# Starts a throwaway PostgreSQL server on loopback for the tests and exports
# MERIDANE_TEST_PG (a connection string the tests read). Sourced by test.sh.

pg_test_start() {
  local bindir
  bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
  if [ -z "$bindir" ]; then
    echo "PostgreSQL is not installed; database tests run on SQLite only" >&2
    return 0
  fi
  PG_TEST_DIR=$(mktemp -d /tmp/meridane-pg.XXXXXX)
  local port=$((20000 + RANDOM % 20000))
  local runas=()
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres:postgres "$PG_TEST_DIR"
    runas=(runuser -u postgres --)
  fi
  "${runas[@]}" "$bindir/initdb" -D "$PG_TEST_DIR/data" -U meridane --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
  "${runas[@]}" "$bindir/pg_ctl" -D "$PG_TEST_DIR/data" -l "$PG_TEST_DIR/log" -w \
    -o "-k $PG_TEST_DIR -p $port -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=200" start >/dev/null
  "${runas[@]}" "$bindir/createdb" -h 127.0.0.1 -p "$port" -U meridane meridane_test
  export MERIDANE_TEST_PG="host=127.0.0.1 port=$port user=meridane dbname=meridane_test"
  PG_TEST_BIN="$bindir"
  PG_TEST_RUNAS=("${runas[@]}")
  echo "PostgreSQL test server on port $port"
}

pg_test_stop() {
  [ -n "${PG_TEST_DIR:-}" ] || return 0
  "${PG_TEST_RUNAS[@]}" "$PG_TEST_BIN/pg_ctl" -D "$PG_TEST_DIR/data" -m immediate stop >/dev/null 2>&1 || true
  rm -rf "$PG_TEST_DIR"
}
