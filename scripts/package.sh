#!/usr/bin/env bash
# Builds the Debian package of this checkout: a Release build of its own in
# build/package-build (the default build is left as it is) with the flags
# Debian builds its packages with, packed by CPack's DEB generator from the
# project's install rules, then checked with lintian.
#   scripts/package.sh    leaves build/package/meridane_<version>_amd64.deb
# Install it with: sudo apt install ./build/package/meridane_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
meridane_install "${MERIDANE_PACKAGES[@]}" "${MERIDANE_PACKAGING_PACKAGES[@]}"

build=build/package-build
out=build/package
generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
# Every hardening Debian knows (bindnow among them); CMake reads no
# CPPFLAGS, so the preprocessor's part goes with the compiler's flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" "${generator[@]}" "${launcher[@]}"
fi
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DMERIDANE_TESTS=OFF -DMERIDANE_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DCMAKE_MODULE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j "$(nproc)"

rm -rf "$out"
cpack --config "$build/CPackConfig.cmake" -B "$out"
rm -rf "$out/_CPack_Packages"
deb=$(ls "$out"/meridane_*_amd64.deb)
echo
echo "lintian:"
lintian --fail-on error "$deb" || { echo "lintian found errors in $deb" >&2; exit 1; }
echo
echo "package: $deb"
echo "install: sudo apt install ./$deb"
