#!/usr/bin/env bash
# Runs every benchmark and writes the table into docs/performance.md.
#   bench/run.sh              SQLite (the large sample database is made once, in bench/out/)
#   bench/run.sh --postgres   also the lookups, saves and reports on a throwaway PostgreSQL server
# Each case prints the program's figure, the limit's figure measured in the
# same run, and their ratio.
set -uo pipefail
# A benchmark that fails says so on its own and leaves its rows out; the
# others' figures are still written.
cd "$(dirname "$0")/.."
source scripts/deps.sh
meridane_install "${MERIDANE_PACKAGES[@]}" postgresql xvfb zip
meridane_build default

bin=build/default
out=bench/out
large=$out/large
small=$out/small
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen

if [ ! -f "$large/meridane.db" ]; then
  echo "making the large sample database (once; a few minutes)"
  rm -rf "$large"
  "$bin/src/app/meridane-cli" demo --data-dir "$large" --scale large > /dev/null
fi
if [ ! -f "$small/meridane.db" ]; then
  "$bin/src/app/meridane-cli" demo --data-dir "$small" --scale small > /dev/null
fi

results=$(mktemp)
trap 'rm -f "$results"' EXIT

now_ms() { date +%s%N | awk '{printf "%.3f", $1/1000000}'; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# 1. Start-up: process start until the login window is shown.
startup() {
  local runs=11 t0 t1
  for _ in $(seq $runs); do
    t0=$(now_ms); "$@" > /dev/null 2>&1; t1=$(now_ms)
    awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.3f\n", b - a}'
  done | median
}
prog=$(startup "$bin/src/app/meridane" --data-dir "$small" --quit-after-start)
limit=$(startup "$bin/bench/bench_minimal_window")
printf 'RESULT\tstart-up until the login window is shown\t%s\t%s\tms\n' "$prog" "$limit" >> "$results"

# 2-4. Lookups, and a save of each kind of document, on the large database.
"$bin/bench/bench_lookups" "sqlite:$large/meridane.db" | sed 's/^RESULT\t/RESULT\tSQLite: /' | grep '^RESULT' >> "$results"
"$bin/bench/bench_saves" "sqlite:$large/meridane.db" | sed 's/^RESULT\t/RESULT\tSQLite: /' | grep '^RESULT' >> "$results"
"$bin/bench/bench_history" "sqlite:$large/meridane.db" | sed 's/^RESULT\t/RESULT\tSQLite: /' | grep '^RESULT' >> "$results"
if [ "${1:-}" = "--postgres" ]; then
  source scripts/pg-test-server.sh
  pg_test_start
  trap 'pg_test_stop; rm -f "$results"' EXIT
  pgdir=$(mktemp -d)
  cat > "$pgdir/meridane.ini" <<INI
[database]
backend=postgresql
host=$(echo "$MERIDANE_TEST_PG" | sed 's/.*host=\([^ ]*\).*/\1/')
port=$(echo "$MERIDANE_TEST_PG" | sed 's/.*port=\([^ ]*\).*/\1/')
name=meridane_test
user=meridane
INI
  t0=$(date +%s)
  "$bin/src/app/meridane-cli" demo --data-dir "$pgdir" --scale large > /dev/null
  echo "the large sample database on PostgreSQL took $(( $(date +%s) - t0 )) s to make"
  "$bin/bench/bench_lookups" "postgresql:$MERIDANE_TEST_PG" | sed 's/^RESULT\t/RESULT\tPostgreSQL: /' | grep '^RESULT' >> "$results"
  "$bin/bench/bench_saves" "postgresql:$MERIDANE_TEST_PG" | sed 's/^RESULT\t/RESULT\tPostgreSQL: /' | grep '^RESULT' >> "$results"
  "$bin/bench/bench_history" "postgresql:$MERIDANE_TEST_PG" | sed 's/^RESULT\t/RESULT\tPostgreSQL: /' | grep '^RESULT' >> "$results"
  "$bin/bench/bench_reports" "postgresql:$MERIDANE_TEST_PG" | sed 's/^RESULT\t/RESULT\tPostgreSQL: /' | grep '^RESULT' >> "$results"
  "$bin/bench/bench_analysis" "postgresql:$MERIDANE_TEST_PG" | sed 's/^RESULT\t/RESULT\tPostgreSQL: /' | grep '^RESULT' >> "$results"
  rm -rf "$pgdir"
fi

# 5. Printing to files.
"$bin/bench/bench_print" "$large" | grep '^RESULT' >> "$results"

# 5b. Every report screen's heaviest report to PDF, against the bare statement
# plus a bare writer (on PostgreSQL above, on the same throwaway database).
"$bin/bench/bench_reports" "sqlite:$large/meridane.db" | sed 's/^RESULT\t/RESULT\tSQLite: /' | grep '^RESULT' >> "$results"

# 6. Peak memory after opening the tour sale screen and a customer search:
# the whole process against a bare window, the program's own memory (every
# private page: heap, stacks, SQLite's page cache) against 40 MiB, and the
# database's pages read through the memory map (bounded by map_mb).
read -r mem hits own mapped < <("$bin/bench/bench_memory" "$large" | tail -1)
memlimit=$("$bin/bench/bench_minimal_window" | tail -1)
printf 'RESULT\tpeak memory, tour sale screen open and a customer search\t%s\t%s\tKiB\n' "$mem" "$memlimit" >> "$results"
printf "RESULT\tthe program's own memory after that search (%s customers)\t%s\t%s\tKiB\n" "$hits" "$own" 40960 >> "$results"
printf 'RESULT\tdatabase pages mapped after that search (map_mb=1024)\t%s\t%s\tKiB\n' "$mapped" 1048576 >> "$results"

# 7. Backup of the large database, against sqlite3's .backup plus zip.
"$bin/bench/bench_backup" "$large" | grep '^RESULT' >> "$results"

# 8. The yearly analyses on the large database, against the same sums run bare.
"$bin/bench/bench_analysis" "sqlite:$large/meridane.db" | sed 's/^RESULT\t/RESULT\tSQLite: /' | grep '^RESULT' >> "$results"

# The table.
cpu=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')
ram=$(awk '/MemTotal/ {printf "%.1f GiB", $2/1048576}' /proc/meminfo)
{
  echo "# Performance"
  echo
  echo "Written by \`bench/run.sh\` on $(date -u +%Y-%m-%d) on $(nproc) cores of ${cpu:-an unknown CPU}, $ram,"
  echo "$(. /etc/os-release && echo "$PRETTY_NAME"). The large sample database is"
  echo "\`meridane-cli demo --scale large\`: 200,000 customers, 5,000 tours, 500,000 tour sales."
  echo "Each limit is measured in the same run: the bare statement in the back end's own shell"
  echo "(its reported statement time, without the shell's start-up), a bare Qt Widgets program,"
  echo "or a bare writer putting the same texts into the file. Ratio = program / limit."
  echo
  echo "| case | program | limit | unit | ratio |"
  echo "|---|---:|---:|---|---:|"
  awk -F'\t' '$1 == "RESULT" {r = ($4 > 0) ? $3 / $4 : 0; printf "| %s | %.1f | %.1f | %s | %.2f |\n", $2, $3, $4, $5, r}' "$results"
  echo
  cat bench/findings.md
} > docs/performance.md
cat docs/performance.md
