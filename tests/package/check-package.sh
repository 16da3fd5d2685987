#!/usr/bin/env bash
# Packs the built tree the way scripts/package.sh does (CPack's DEB generator
# on the install rules; scripts/package.sh only builds a Release tree first)
# and checks what an agency installs: the file name and fields, every path
# against the list below, the menu entry and AppStream metadata through their
# validators, lintian when it is installed, and the unpacked programs run
# from where they landed.
#   check-package.sh BUILD_DIR VERSION
# Exit status 77 (skipped) when the packaging tools are not installed.
set -euo pipefail
build=$1
version=$2

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli; do
  if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (Debian packages dpkg-dev, desktop-file-utils, appstream)"
    exit 77
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

if ! cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAIL: cpack"
  exit 1
fi
deb="$work/out/meridane_${version}_amd64.deb"
if [ ! -f "$deb" ]; then
  ls "$work/out"
  echo "FAIL: no meridane_${version}_amd64.deb"
  exit 1
fi

# The control fields: our version, the libraries found by dpkg-shlibdeps
# beside what is loaded by name, and nothing only the build or the tests need.
[ "$(dpkg-deb -f "$deb" Package)" = meridane ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version: $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "Architecture: $(dpkg-deb -f "$deb" Architecture)"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/ //g' | grep -v '^$' | sort -u)
for needed in libc6 libqt6core6 libqt6widgets6 libqt6sql6 libqt6printsupport6 libqt6charts6 \
  libqt6multimedia6 libsodium23 libzip4 libxlsxwriter4 libpq5 libsqlite3-0 fonts-thai-tlwg libqt6sql6-sqlite libqt6sql6-psql \
  libcairo2 libqrencode4 qt6-base-abi; do
  echo "$names" | grep -qx "$needed" || fail "Depends lacks $needed: $depends"
done
for unwanted in postgresql xvfb xauth poppler-utils cups printer-driver-cups-pdf cmake g++ \
  ninja-build pkg-config clang-format sqlite3 lintian; do
  echo "$names" | grep -qx -- "$unwanted" && fail "Depends names $unwanted: $depends"
done
echo "$names" | grep -- '-dev$' && fail "Depends names development packages: $depends"

# Every path, with its owner and mode.
expected="-rwxr-xr-x ./usr/bin/meridane
-rwxr-xr-x ./usr/bin/meridane-cli
-rw-r--r-- ./usr/lib/meridane/meridane_charts.so
-rw-r--r-- ./usr/lib/meridane/meridane_sound.so
-rw-r--r-- ./usr/share/applications/th.co.kestrune.Meridane.desktop
-rw-r--r-- ./usr/share/bash-completion/completions/meridane-cli
-rw-r--r-- ./usr/share/doc/meridane/changelog.gz
-rw-r--r-- ./usr/share/doc/meridane/copyright
-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/th.co.kestrune.Meridane.png
-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/th.co.kestrune.Meridane.png
-rw-r--r-- ./usr/share/icons/hicolor/scalable/apps/th.co.kestrune.Meridane.svg
-rw-r--r-- ./usr/share/man/man1/meridane-cli.1.gz
-rw-r--r-- ./usr/share/man/man1/meridane.1.gz
-rw-r--r-- ./usr/share/metainfo/th.co.kestrune.Meridane.metainfo.xml"
dpkg-deb -c "$deb" >"$work/contents"
files=$(awk '$1 !~ /^d/ {print $1, $6}' "$work/contents" | sort)
if [ "$files" != "$(echo "$expected" | sort)" ]; then
  fail "the package's files differ from the expected ones (< expected, > packaged):"
  diff <(echo "$expected" | sort) <(echo "$files") || true
fi
awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" {print}' "$work/contents" | grep . && fail "folders not 0755"
awk '$2 != "root/root" {print}' "$work/contents" | grep . && fail "files not owned by root"

dpkg-deb -x "$deb" "$work/root"
root="$work/root"
desktop-file-validate "$root/usr/share/applications/th.co.kestrune.Meridane.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/th.co.kestrune.Meridane.metainfo.xml" ||
  fail "appstreamcli validate"
newest=$(grep -o '<release version="[^"]*"' "$root/usr/share/metainfo/th.co.kestrune.Meridane.metainfo.xml" | head -1)
[ "$newest" = "<release version=\"$version\"" ] || fail "the newest AppStream release is $newest, not $version"
[ "$(zcat "$root/usr/share/doc/meridane/changelog.gz" | head -1 | cut -d' ' -f2)" = "($version)" ] ||
  fail "the changelog's newest entry is not $version"
# A PNG's width and height are the big-endian words at bytes 16 to 23.
for size in 48 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/th.co.kestrune.Meridane.png"
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$png")
  [ $(((w1 << 24) + (w2 << 16) + (w3 << 8) + w4))x$(((h1 << 24) + (h2 << 16) + (h3 << 8) + h4)) = "${size}x${size}" ] ||
    fail "the ${size} px icon is not ${size}x${size}"
done
if command -v man >/dev/null; then
  for page in meridane meridane-cli; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man $page: $warnings"
  done
fi

# The unpacked programs run from where they landed, and find their module
# there: the folder the program looks in, relative to itself, holds it.
cli="$root/usr/bin/meridane-cli"
out=$(env -u MERIDANE_DATA_DIR "$cli" --version) || fail "meridane-cli --version"
[ "$out" = "meridane-cli $version" ] || fail "meridane-cli --version printed: $out"
if env -u MERIDANE_DATA_DIR HOME="$work/home" "$cli" --data-dir "$work/data" init >"$work/init.log" 2>&1; then
  grep -q "schema version" "$work/init.log" || fail "init said: $(cat "$work/init.log")"
  if [ ! -s "$work/data/meridane.db" ] || [ ! -f "$work/data/meridane.ini" ]; then
    fail "init made no database in $work/data"
  fi
else
  fail "meridane-cli --data-dir T init: $(cat "$work/init.log")"
fi
# The folder is compiled in as UTF-16 text.
grep -qaP '\.\x00\.\x00/\x00l\x00i\x00b\x00/\x00m\x00e\x00r\x00i\x00d\x00a\x00n\x00e\x00' "$root/usr/bin/meridane" ||
  fail "meridane does not look for its module in ../lib/meridane"
for module in meridane_sound meridane_charts; do
  [ -f "$root/usr/bin/../lib/meridane/$module.so" ] || fail "no $module in usr/lib/meridane"
done

if command -v lintian >/dev/null; then
  lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || fail "lintian found errors"
  cat "$work/lintian.log"
else
  echo "lintian is not installed: not run (scripts/package.sh runs it)"
fi

[ $failed -eq 0 ] && echo "meridane_${version}_amd64.deb: ok"
exit $failed
