#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the window and its dialogs and writes PNG files to the given folder.
# Usage: scripts/screenshots.sh [MAP] [BESTAND.ged [VAN MET]]  the Qt window, offscreen, with
#            the report of VAN and MET (numbers; else the list's first and last) and its chart
#        scripts/screenshots.sh --windows [MAP] [BESTAND.ged [VAN MET]]  verwantis.exe under Wine, on a
#            virtual display of its own: venster.png (a report shown), help.png, info.png,
#            schema.png (the report's chart), openen.png (the system's open dialog); at 200 %
#            with VERWANTIS_DPI=192
#        scripts/screenshots.sh --setup [MAP]  the setup from dist/ (scripts/package.sh) under
#            Wine, page by page as a user clicks through it, then the installed window after
#            its Help dialog, and the setup's questions when that window is open and when a
#            newer version is installed
# (default folder: screenshots/, screenshots/windows/ or screenshots/setup/)
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ ${1:-} == --setup ]]; then
  shift
  map=${1:-screenshots/setup}
  mkdir -p "$map"
  map=$(cd "$map" && pwd)
  setup=$(ls "$PWD"/dist/Verwantis-*-setup.exe 2>/dev/null | head -1)
  [[ -n $setup ]] || { echo "No setup in dist/: run scripts/package.sh first." >&2; exit 1; }
  source scripts/wine.sh
  wine_scherm || exit 1
  wine_begin || exit 1
  export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
  wine_run /dev/null /dev/null reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
  # Waits for a window whose title holds the text, then photographs the screen as NAME.png.
  foto() {  # title text, name
    local _
    for _ in $(seq 150); do
      xdotool search --name "$1" >/dev/null 2>&1 && break
      sleep 0.2
    done
    sleep 3
    xwd -root -silent | convert xwd:- "$map/$2.png"
    echo "$map/$2.png"
  }
  toets() { xdotool key --delay 300 "$@"; sleep 1; }
  "$WINE" "$setup" >/dev/null 2>&1 &
  foto "Verwantis" 1-licentie
  toets Return
  foto "Verwantis" 2-map
  toets Return
  foto "Verwantis" 3-klaar
  # "Voltooien" with "Verwantis starten" ticked: the window opens.
  toets Return
  sleep 2
  foto "^Verwantis$" 4-venster
  # F1 opens Help, Escape closes it; the focus is back on the person list.
  toets F1
  foto "^Help$" 5-help
  toets Escape
  foto "^Verwantis$" 6-venster-na-help
  # The setup with the window open asks, once the folder is chosen, to close it; Annuleren
  # stops it.
  "$WINE" "$setup" >/dev/null 2>&1 &
  foto "Verwantis-installatie" 7-licentie-opnieuw
  toets Return
  toets Return
  foto "Verwantis-installatie" 8-programma-open
  toets Escape
  sleep 2
  # A newer version installed: the setup asks before it replaces it; Nee stops it.
  wine_run /dev/null /dev/null reg add 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Verwantis' \
    /v DisplayVersion /d 99.0.0 /f
  "$WINE" "$setup" >/dev/null 2>&1 &
  foto "Verwantis-installatie" 9-nieuwere-versie
  toets Return
  sleep 2
  exit 0
fi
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
  # The pair given, else the first person and the twentieth (or the last) of the list.
  mapfile -t nummers < <(build/src/cli/verwantis-cli personen "$bestand" | sed 's/.*#//')
  n=${#nummers[@]}
  tweede=${nummers[$((n > 20 ? 19 : n - 1))]}
  if [[ -n ${4:-} ]]; then
    nummers[0]=$3
    tweede=$4
  fi
  source scripts/wine.sh
  wine_scherm || exit 1
  wine_begin || exit 1
  # Without a window manager Wine draws the frames itself, so the pictures show the captions.
  wine_run /dev/null /dev/null reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
  # VERWANTIS_DPI=192 photographs the window at 200 %.
  if [[ -n ${VERWANTIS_DPI:-} ]]; then
    wine_run /dev/null /dev/null reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
      /d "$VERWANTIS_DPI" /f
  fi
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
