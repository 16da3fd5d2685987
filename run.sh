#!/usr/bin/env bash
# Builds Meridane and starts it on the embedded database.
#   ./run.sh            data folder .data/ beside this script
#   ./run.sh --demo     a demo database in .data-demo/ (filled on first start)
#   extra arguments are passed to the program
set -euo pipefail
cd "$(dirname "$0")"
source scripts/deps.sh
meridane_install "${MERIDANE_PACKAGES[@]}"
meridane_build default

data_dir="${MERIDANE_DATA_DIR:-$PWD/.data}"
if [ "${1:-}" = "--demo" ]; then
  shift
  data_dir="$PWD/.data-demo"
  if [ ! -f "$data_dir/meridane.db" ]; then
    ./build/default/src/app/meridane-cli demo --data-dir "$data_dir" --scale small
  else
    # The same accounts every demo database has (the names vary with the seed).
    echo "demo data in $data_dir; log in as PS00001, PS00002 or PS00003 with password demo1, demo2 or demo3"
  fi
fi

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  cat <<MSG
There is no display here, so the window cannot be shown.
Run the program under a virtual display, for example:
  sudo apt-get install xvfb && xvfb-run -a ./build/default/src/app/meridane --data-dir "$data_dir"
or prepare the database without a window:
  ./build/default/src/app/meridane-cli init --data-dir "$data_dir"
MSG
  ./build/default/src/app/meridane-cli init --data-dir "$data_dir"
  exit 0
fi
exec ./build/default/src/app/meridane --data-dir "$data_dir" "$@"
