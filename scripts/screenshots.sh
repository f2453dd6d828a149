#!/usr/bin/env bash
# Renders the window and its dialogs and writes PNG files to the given folder.
# Usage: scripts/screenshots.sh [MAP] [BESTAND.ged]            the Qt window, offscreen
#        scripts/screenshots.sh --windows [MAP] [BESTAND.ged]  verwantis.exe under Wine, on a
#            virtual display of its own: venster.png (a report shown), help.png, info.png,
#            openen.png (the system's open dialog)
# (default folder: screenshots/, or screenshots/windows/)
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == --windows ]]; then
  shift
  map=${1:-screenshots/windows}
  bestand=${2:-../shared/gedcom/kennedy.ged}
  [[ -f $bestand ]] || bestand=tests/data/gedcom/utf8-bom-veel-gezinnen.ged
  scripts/setup.sh dev >/dev/null
  [[ -f build-windows/CMakeCache.txt ]] || cmake --preset windows >/dev/null
  cmake --build build-windows -j2 --target verwantis verwantis-kijker >/dev/null
  mkdir -p "$map"
  map=$(cd "$map" && pwd)
  bestand=$(cd "$(dirname "$bestand")" && pwd)/$(basename "$bestand")
  # The first person and the twentieth (or the last) of the list: a report of some length.
  mapfile -t nummers < <(build/src/cli/verwantis-cli personen "$bestand" | sed 's/.*#//')
  n=${#nummers[@]}
  tweede=${nummers[$((n > 20 ? 19 : n - 1))]}
  source scripts/wine.sh
  wine_scherm || exit 1
  wine_begin || exit 1
  # Without a window manager Wine draws the frames itself, so the pictures show the captions.
  wine_run /dev/null /dev/null reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
  wine_run "$map/kijker.uit" "$map/kijker.fout" build-windows/tests/verwantis-kijker.exe foto \
    build-windows/src/win32/verwantis.exe "$bestand" "${nummers[0]}" "$tweede" "Z:${map//\//\\}"
  if ((wine_mislukt || wine_rc != 0)); then
    echo "The screenshots under Wine failed (exit $wine_rc):" >&2
    cat "$map/kijker.fout" >&2
    exit 1
  fi
  rm -f "$map/kijker.uit" "$map/kijker.fout"
  ls "$map"/*.png
  exit 0
fi
map=${1:-screenshots}
shift || true
scripts/setup.sh dev >/dev/null
QT_QPA_PLATFORM=offscreen build/src/ui/verwantis-schermafdrukken "$map" "$@"
