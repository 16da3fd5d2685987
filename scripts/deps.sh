#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# Sourced by run.sh and test.sh; works as root or through sudo.
set -euo pipefail

MERIDANE_PACKAGES=(
  cmake g++ pkg-config ninja-build
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-charts-dev libqt6opengl6-dev
  libqt6sql6-sqlite libqt6sql6-psql libqt6svg6
  libsodium-dev libxlsxwriter-dev libzip-dev libqrencode-dev
  libsqlite3-dev libpq-dev fonts-thai-tlwg sqlite3 clang-format
  libcairo2-dev qt6-base-private-dev
)
MERIDANE_TEST_PACKAGES=(postgresql xvfb xauth poppler-utils qpdf cups printer-driver-cups-pdf
  dpkg-dev desktop-file-utils appstream zbar-tools)
# scripts/package.sh: building the Debian package and checking it (the test
# of the package runs lintian too when it is installed).
MERIDANE_PACKAGING_PACKAGES=(dpkg-dev desktop-file-utils appstream lintian)

meridane_install() {
  local missing=()
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Please install as root: ${missing[*]}" >&2; return 1; }
    sudo="sudo"
  fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

meridane_build() {
  local preset="${1:-default}"
  local root
  root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  local generator=()
  command -v ninja >/dev/null && generator=(-G Ninja)
  if [ ! -f "$root/build/$preset/CMakeCache.txt" ]; then
    cmake --preset "$preset" -S "$root" "${generator[@]}"
  fi
  cmake --build --preset "$preset" -j "$(nproc)"
}
