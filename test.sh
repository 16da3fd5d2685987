#!/usr/bin/env bash
# Builds Meridane and runs every test: formatting, then the suite on SQLite and
# on a throwaway PostgreSQL server started here on loopback.
#   ./test.sh              normal build
#   ./test.sh --sanitize   address and undefined-behaviour sanitizers
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
meridane_install "${MERIDANE_PACKAGES[@]}" "${MERIDANE_TEST_PACKAGES[@]}"

preset=default
[ "${1:-}" = "--sanitize" ] && preset=sanitize

scripts/check-format.sh
meridane_build "$preset"

source scripts/pg-test-server.sh
pg_test_start
trap pg_test_stop EXIT

export QT_QPA_PLATFORM=offscreen
ctest --preset "$preset" -j "$(nproc)"
