#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the packages a user installs, in dist/: verwantis_<version>_amd64.deb from the Linux
# release build (build-release, with Debian's hardening flags) and Verwantis-<version>-setup.exe
# from the Windows build (with the window, verwantis.exe, when that build made it, else with the
# command-line tool alone; stripped, with the GPL and the runtimes' notices beside them).
# Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

source scripts/pakketten.sh
installeer_ontbrekende dpkg-dev lintian appstream desktop-file-utils nsis g++-mingw-w64-x86-64-posix

scripts/setup.sh dev >/dev/null
source scripts/bouw.sh
bouw windows >/dev/null
# The package's programs: optimised as a release, hardened as Debian builds its own (stack
# protector, fortified functions, read-only relocations bound at start). CMake reads no
# CPPFLAGS, so they go in with the compiler's flags.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cmake --preset release \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build-release -j2 >/dev/null

mkdir -p dist
rm -f dist/verwantis_*.deb dist/Verwantis-*-setup.exe

echo "== Debian package =="
rm -rf build-release/pakket
cpack --config build-release/CPackConfig.cmake -B build-release/pakket >build-release/pakket.log 2>&1 ||
  { cat build-release/pakket.log; exit 1; }
deb=$(ls build-release/pakket/verwantis_*.deb)
mv "$deb" dist/
deb=dist/${deb##*/}
dpkg-deb -c "$deb" | awk '$1 ~ /^l/ {print "  " $(NF-2) " -> " $NF} $1 ~ /^-/ {print "  " $NF}'
status=0
# Every tag lintian shows, down to the pedantic and informational ones, fails the package; the
# few the package keeps on purpose are overridden in it, each with its reason.
if ! lintian -I -E --pedantic --fail-on error,warning,info,pedantic "$deb" >build-release/pakket/lintian.log 2>&1; then
  echo "FAILED: lintian shows tags"
  status=1
fi
grep -v '^running with root' build-release/pakket/lintian.log | sed 's/^/  lintian: /' || true
appstreamcli validate --no-net --pedantic build-release/packaging/*.metainfo.xml || status=1
desktop-file-validate src/ui/verwantis.desktop || status=1

echo "== Windows setup =="
stage=build-windows/pakket
rm -rf "$stage"
# Stripped: the symbols only doubled the programs' size.
cmake --install build-windows --prefix "$stage" --strip >/dev/null
venster=$stage/bin/verwantis.exe
if [[ ! -f $venster ]]; then
  # A build that made the window without an install rule for it.
  venster=$(find build-windows -name verwantis.exe -not -path '*/CMakeFiles/*' -print -quit)
  [[ -z $venster ]] || cp "$venster" "$stage/bin/"
fi
# The licence and, as the runtimes linked into the programs ask, their notices: this project's
# summary and the toolchain's own full record of MinGW-w64's.
cp COPYING "$stage/bin/Licentie.txt"
{
  cat build-windows/packaging/copyright
  mingw=/usr/share/doc/mingw-w64-x86-64-dev/copyright
  if [[ -f $mingw ]]; then
    printf '\n\nThe MinGW-w64 runtime and winpthreads, file by file:\n\n'
    cat "$mingw"
  fi
} >"$stage/bin/Kennisgevingen.txt"
versie=$(sed -n 's/^!define VERSIE "\(.*\)"$/\1/p' build-windows/packaging/Versie.nsh)
setup=dist/Verwantis-$versie-setup.exe
nsis_opties=(-V2 -INPUTCHARSET UTF8 -DBRONMAP="$PWD/$stage/bin" -DVERSIEBESTAND="$PWD/build-windows/packaging/Versie.nsh"
  -DUITVOER="$PWD/$setup" -DICOONBESTAND="$PWD/src/win32/verwantis.ico")
if [[ -f $stage/bin/verwantis.exe ]]; then
  nsis_opties+=(-DMET_VENSTER)
  echo "  with the window: verwantis.exe, verwantis-cli.exe"
else
  echo "  the Windows build made no window (verwantis.exe): verwantis-cli.exe alone"
fi
makensis "${nsis_opties[@]}" packaging/verwantis.nsi
ls -l "$deb" "$setup" | awk '{print "  " $NF ": " $5 " bytes"}'
echo "Packaging took $(( $(date +%s) - start )) s."
exit $status
