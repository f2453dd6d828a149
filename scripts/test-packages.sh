#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the packages (scripts/package.sh) and tries each as a user would: the Debian package is
# installed with apt-get on this machine and removed again, the Windows setup is installed and
# uninstalled silently under Wine. Both are checked while installed (the tool's person lists
# against the Linux build's, the window's title with a file opened, menu and uninstall entries,
# the .ged association) and after removal (nothing of theirs left, the user's files and records
# kept). Needs root (or sudo) for apt-get. Set VERWANTIS_SCHERMAFDRUKKEN=FOLDER to keep a
# screenshot (X window dump) of each installed window.
set -uo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

scripts/package.sh || exit 1

source scripts/pakketten.sh
installeer_ontbrekende xvfb xdotool x11-apps wine wine64

status=0
fouten=0
fout() { echo "FAILED: $*"; status=1; fouten=$((fouten + 1)); }
goed() { echo "ok: $*"; }

tmp=$(mktemp -d /tmp/verwantis-pakketten.XXXXXX)
xvfb_pid=""
opruimen() {
  [[ -z $xvfb_pid ]] || { kill "$xvfb_pid"; wait "$xvfb_pid"; } 2>/dev/null
  rm -rf "$tmp"
}
trap opruimen EXIT

# One virtual display for both windows, on a display number of its own choosing.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $tmp/display ]] && break; sleep 0.05; done
[[ -s $tmp/display ]] || { echo "FAILED: Xvfb did not start:"; cat "$tmp/xvfb.log"; exit 1; }
export DISPLAY=:$(cat "$tmp/display")

# Waits until a window of exactly this title exists, while the program runs; at most 60 s.
wacht_op_titel() {  # title, process
  local patroon
  patroon="^$(printf '%s' "$1" | sed 's/[][\.*^$()+?{}|]/\\&/g')\$"
  for _ in $(seq 300); do
    xdotool search --name "$patroon" >/dev/null 2>&1 && return 0
    kill -0 "$2" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}
schermafdruk() {  # name
  [[ -z ${VERWANTIS_SCHERMAFDRUKKEN:-} ]] && return 0
  mkdir -p "$VERWANTIS_SCHERMAFDRUKKEN"
  xwd -root -silent >"$VERWANTIS_SCHERMAFDRUKKEN/$1.xwd" && echo "screenshot: $VERWANTIS_SCHERMAFDRUKKEN/$1.xwd"
}

linux=build/src/cli/verwantis-cli
gedcom_dir=$(sed -n 's/^VERWANTIS_GEDCOM_DIR:PATH=//p' build/CMakeCache.txt)
bestanden=()
[[ -d $gedcom_dir ]] && bestanden=("$gedcom_dir"/*)
((${#bestanden[@]})) || bestanden=(tests/data/gedcom/*.ged)
# The file the windows open: the first with persons in it.
for f in "${bestanden[@]}"; do
  if [[ -n $("$linux" personen "$f" 2>/dev/null | head -1) ]]; then venster_bestand=$f; break; fi
done
deb=$(ls dist/verwantis_*.deb)
setup=$(ls dist/Verwantis-*-setup.exe)
versie=${setup#dist/Verwantis-}; versie=${versie%-setup.exe}

echo "== The Debian package, installed and removed: ${deb#dist/} =="
deb_proef() {
  local stap=$((SECONDS))
  if [[ $(dpkg-query -W -f='${Status}' verwantis 2>/dev/null || true) == *" installed" ]]; then
    fout "a package verwantis is installed on this machine already; remove it first (this test removes what it installs)"
    return
  fi
  if ! $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$deb" >"$tmp/apt.log" 2>&1; then
    fout "apt-get install ./$deb"; sed 's/^/  | /' "$tmp/apt.log"; return
  fi
  local paden=() p
  mapfile -t paden < <(dpkg-query -L verwantis)
  goed "installed with apt-get ($(for p in "${paden[@]}"; do [[ -d $p ]] || echo; done | wc -l) files)"
  for p in /usr/bin/verwantis /usr/bin/verwantis-cli /usr/share/applications/verwantis.desktop \
    /usr/share/man/man1/verwantis.1.gz /usr/share/man/man1/verwantis-cli.1.gz \
    /usr/share/man/nl/man1/verwantis.1.gz /usr/share/man/nl/man1/verwantis-cli.1.gz \
    /usr/share/icons/hicolor/48x48/apps/verwantis.png /usr/share/metainfo/example.kestrova.verwantis.metainfo.xml; do
    [[ -f $p ]] || fout "not installed: $p"
  done

  local f verschil=0 ca cb
  for f in "${bestanden[@]}"; do
    ca=0; cb=0
    "$linux" personen "$f" >"$tmp/build.uit" 2>/dev/null || ca=$?
    /usr/bin/verwantis-cli personen "$f" >"$tmp/pakket.uit" 2>"$tmp/pakket.fout" || cb=$?
    if [[ $ca -ne $cb ]] || ! cmp -s "$tmp/build.uit" "$tmp/pakket.uit"; then
      fout "installed verwantis-cli personen $(basename "$f"): exit $cb, the build's $ca"
      cmp "$tmp/build.uit" "$tmp/pakket.uit" | sed 's/^/  /'; sed -n '1,5s/^/  | /p' "$tmp/pakket.fout"
      verschil=1
    fi
  done
  ((verschil)) || goed "installed verwantis-cli personen equals the build's on ${#bestanden[@]} files"

  # The programs' folder is the system's: its prefix list is a link into /etc, and a user's own
  # list comes first.
  [[ $(readlink /usr/lib/verwantis/Voorzetsels.txt) == /etc/verwantis/Voorzetsels.txt ]] ||
    fout "/usr/lib/verwantis/Voorzetsels.txt is no link to /etc/verwantis/Voorzetsels.txt"
  mkdir -p "$tmp/config/verwantis"
  printf '; mijn voorzetsels\nvan\n' >"$tmp/config/verwantis/Voorzetsels.txt"
  "$linux" personen --voorzetsels "$tmp/config/verwantis/Voorzetsels.txt" "$venster_bestand" \
    >"$tmp/build.uit" 2>&1
  XDG_CONFIG_HOME="$tmp/config" /usr/bin/verwantis-cli personen "$venster_bestand" >"$tmp/pakket.uit" 2>&1
  if cmp -s "$tmp/build.uit" "$tmp/pakket.uit"; then
    goed "installed verwantis-cli reads the user's own \$XDG_CONFIG_HOME/verwantis/Voorzetsels.txt"
  else
    fout "installed verwantis-cli does not read the user's own Voorzetsels.txt"
  fi
  local vraag
  for vraag in --help --version; do
    if env -u DISPLAY -u WAYLAND_DISPLAY /usr/bin/verwantis "$vraag" >"$tmp/vraag.uit" 2>&1 &&
      grep -qE '^(Gebruik: verwantis|Verwantis [0-9])' "$tmp/vraag.uit"; then
      goed "installed verwantis $vraag without a display: $(head -1 "$tmp/vraag.uit")"
    else
      fout "installed verwantis $vraag without a display"; sed -n '1,5s/^/  | /p' "$tmp/vraag.uit"
    fi
  done

  # The MIME association as desktops read it, from the cache the desktop entries' trigger made.
  if grep -q '^application/x-gedcom=.*verwantis\.desktop' /usr/share/applications/mimeinfo.cache 2>/dev/null; then
    goed ".ged files (application/x-gedcom) open with verwantis.desktop"
  else
    fout "application/x-gedcom is not associated with verwantis.desktop"
  fi

  local titel="Verwantis ($(basename "$venster_bestand"))" pid
  mkdir -m 700 "$tmp/run"
  # Its records go to a store of the test's own, not to the home folder of whoever runs it.
  VERWANTIS_HKCU="$tmp/hkcu.sqlite3" XDG_RUNTIME_DIR="$tmp/run" \
    /usr/bin/verwantis "$venster_bestand" >"$tmp/venster.log" 2>&1 &
  pid=$!
  if wacht_op_titel "$titel" "$pid"; then
    goed "installed verwantis shows \"$titel\""
    sleep 1; schermafdruk linux-verwantis
  else
    fout "installed verwantis did not show \"$titel\""; sed -n '1,10s/^/  | /p' "$tmp/venster.log"
  fi
  { kill "$pid"; wait "$pid"; } 2>/dev/null

  if ! $SUDO env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq verwantis >"$tmp/apt.log" 2>&1; then
    fout "apt-get remove verwantis"; sed 's/^/  | /' "$tmp/apt.log"; return
  fi
  local over=()
  for p in "${paden[@]}"; do
    if [[ -d $p && ! -L $p ]]; then
      # A folder may stay only as another package's.
      [[ $p == / || $p == /. ]] || dpkg-query -S "$p" >/dev/null 2>&1 || over+=("$p/")
    elif [[ -e $p || -L $p ]]; then
      over+=("$p")
    fi
  done
  if ((${#over[@]})); then
    fout "apt-get remove left: ${over[*]}"
  elif [[ $(dpkg-query -W -f='${Status}' verwantis 2>/dev/null || true) == *" installed" ]]; then
    fout "dpkg still lists verwantis after removal"
  else
    goed "apt-get remove left none of its ${#paden[@]} files and folders"
  fi
  if grep -q 'verwantis\.desktop' /usr/share/applications/mimeinfo.cache 2>/dev/null; then
    fout "the MIME cache still names verwantis.desktop"
  fi
  echo "(the Debian package's test took $((SECONDS - stap)) s)"
}
deb_proef

echo "== The Windows setup under Wine, installed and uninstalled silently: ${setup#dist/} =="
source scripts/wine.sh
# Wine would otherwise copy the setup's Start menu entries and file types into this machine's
# own desktop menus and MIME database.
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
setup_proef() {
  local stap=$SECONDS
  wine_begin || { status=1; return; }
  trap 'wine_einde; opruimen' EXIT
  local met_venster=0
  [[ -f build-windows/pakket/bin/verwantis.exe ]] && met_venster=1

  # Runs a Windows program that must work; its output is left in $tmp/w.uit.
  w() {
    wine_run "$tmp/w.uit" "$tmp/w.fout" "$@"
    ((wine_mislukt == 0 && wine_rc == 0)) && return 0
    ((wine_mislukt)) && echo "  (Wine could not run: $*; $wine_reden)"
    return 1
  }
  # A registry key or value exists (reg query's exit code), and its output in $tmp/w.uit.
  reg_bestaat() { w reg query "$@"; }
  unix_pad() { w winepath -u "$1" && tr -d '\r\n' <"$tmp/w.uit"; }
  windows_map() {  # environment variable
    w cmd /c echo "%$1%" && tr -d '\r\n' <"$tmp/w.uit"
  }
  local appdata profiel
  appdata=$(unix_pad "$(windows_map APPDATA)")
  profiel=$(windows_map USERPROFILE)
  local menu="$appdata/Microsoft/Windows/Start Menu/Programs"
  local uninstall='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Verwantis'
  local progid='HKCU\Software\Classes\Verwantis.GedcomBestand'
  local openwith='HKCU\Software\Classes\.ged\OpenWithProgids'

  # The user's own things, which the uninstaller must leave: a tree in their documents, another
  # program's "Open with" entry for .ged files, and (below) the program's records.
  local documenten naam
  naam=$(basename "$venster_bestand")
  documenten=$(unix_pad "$profiel\\Documents")
  mkdir -p "$documenten"
  cp "$venster_bestand" "$documenten/$naam"
  w reg add "$openwith" /v Ander.Stamboom /t REG_SZ /d "" /f || fout "reg add $openwith"

  if ! w "$setup" /S; then
    fout "silent install (exit $wine_rc)"; sed -n '1,5s/^/  | /p' "$tmp/w.fout"; return
  fi
  local map inst
  if reg_bestaat "$uninstall" /v InstallLocation; then
    map=$(sed -n 's/^ *InstallLocation *REG_SZ *//p' "$tmp/w.uit" | tr -d '\r')
    inst=$(unix_pad "$map")
    goed "silent install into $map"
  else
    fout "no uninstall entry after the silent install"; return
  fi
  local verwacht=(verwantis-cli.exe Verwijderen.exe Licentie.txt Kennisgevingen.txt) gevonden
  ((met_venster)) && verwacht+=(verwantis.exe)
  gevonden=$(cd "$inst" && ls | sort | tr '\n' ' ')
  if [[ $gevonden == "$(printf '%s\n' "${verwacht[@]}" | sort | tr '\n' ' ')" ]]; then
    goed "installed: $gevonden"
  else
    fout "installed: $gevonden; expected: ${verwacht[*]}"
  fi
  reg_bestaat "$uninstall"
  local veld waarde
  for veld in "DisplayName=Verwantis" "DisplayVersion=$versie" \
    "UninstallString=\"$map\\Verwijderen.exe\"" "QuietUninstallString=\"$map\\Verwijderen.exe\" /S"; do
    waarde=$(sed -n "s/^ *${veld%%=*} *REG_SZ *//p" "$tmp/w.uit" | tr -d '\r')
    [[ $waarde == "${veld#*=}" ]] || fout "uninstall entry ${veld%%=*} is '$waarde', not '${veld#*=}'"
  done
  goed "uninstall entry: $(grep -c REG_ "$tmp/w.uit") values"
  local links=(Verwantis-opdrachtregel.lnk)
  ((met_venster)) && links+=(Verwantis.lnk)
  for p in "${links[@]}"; do
    [[ -f $menu/$p ]] && goed "Start menu: $p" || fout "no Start menu entry $p"
  done
  if reg_bestaat "$openwith" /v Verwantis.GedcomBestand && reg_bestaat "$progid\\shell\\open\\command" &&
    grep -qF "$map\\verwantis" "$tmp/w.uit"; then
    goed "Open with for .ged: $(sed -n 's/^ *(Default) *REG_SZ *//p' "$tmp/w.uit" | tr -d '\r')"
  else
    fout "no Open with entry for .ged files"
  fi

  local f verschil=0 ca
  for f in "${bestanden[@]}"; do
    ca=0
    "$linux" personen "$f" >"$tmp/linux.uit" 2>/dev/null || ca=$?
    wine_run "$tmp/windows.uit" "$tmp/windows.fout" "$inst/verwantis-cli.exe" personen "$f"
    if ((wine_mislukt)) || [[ $ca -ne $wine_rc ]] || ! cmp -s "$tmp/linux.uit" "$tmp/windows.uit"; then
      fout "installed verwantis-cli.exe personen $(basename "$f"): exit $wine_rc under Wine, $ca on Linux"
      cmp "$tmp/linux.uit" "$tmp/windows.uit" 2>&1 | sed 's/^/  /'
      sed -n '1,5s/^/  | /p' "$tmp/windows.fout"
      verschil=1
    fi
  done
  ((verschil)) || goed "installed verwantis-cli.exe personen equals the Linux tool's on ${#bestanden[@]} files"
  # A prefix file the user puts beside the installed tool is its own, and is read from there.
  printf '; mijn voorzetsels\nvan\nde\n' >"$inst/Voorzetsels.txt"
  cp "$inst/Voorzetsels.txt" "$tmp/Voorzetsels.txt"
  "$linux" personen --voorzetsels "$tmp/Voorzetsels.txt" "$venster_bestand" >"$tmp/linux.uit" 2>&1
  wine_run "$tmp/windows.uit" "$tmp/windows.fout" "$inst/verwantis-cli.exe" personen "$venster_bestand"
  if cmp -s "$tmp/linux.uit" "$tmp/windows.uit"; then
    goed "installed verwantis-cli.exe reads Voorzetsels.txt beside it"
  else
    fout "installed verwantis-cli.exe does not read Voorzetsels.txt beside it"
  fi

  # The folder's files and the uninstall entry, to see that a refused run changed nothing.
  toestand() {
    (cd "$inst" && sha256sum -- *) >"$tmp/toestand"
    reg_bestaat "$uninstall" && grep REG_ "$tmp/w.uit" >>"$tmp/toestand"
    cat "$tmp/toestand"
  }
  # Runs a setup or uninstaller silently that must refuse: its exit code and nothing changed.
  geweigerd() {  # what, expected exit code, program, arguments...
    local wat=$1 code=$2 voor
    shift 2
    voor=$(toestand)
    wine_run "$tmp/w.uit" "$tmp/w.fout" "$@"
    if ((wine_mislukt)); then
      fout "$wat: Wine could not run it ($wine_reden)"
    elif [[ $wine_rc -ne $code ]]; then
      fout "$wat: exit $wine_rc, not $code"
    elif [[ $(toestand) != "$voor" ]]; then
      fout "$wat: exit $code, but the installed files or the uninstall entry changed"
    else
      goed "$wat: exit $code, nothing changed"
    fi
  }
  if ((met_venster)); then
    local titel="Verwantis ($naam)" pid
    timeout 300 "$WINE" "$inst/verwantis.exe" "$profiel\\Documents\\$naam" >"$tmp/venster.log" 2>&1 &
    pid=$!
    if wacht_op_titel "$titel" "$pid"; then
      goed "installed verwantis.exe shows \"$titel\""
      sleep 1; schermafdruk wine-verwantis
      # The window open: installing over it and uninstalling it are refused, silently with
      # exit code 3; the uninstaller runs in place (_?=) so that its exit code is its own.
      geweigerd "silent install with the window open" 3 "$setup" /S
      geweigerd "silent uninstall with the window open" 3 "$inst/Verwijderen.exe" /S "_?=$map"
    else
      fout "installed verwantis.exe did not show \"$titel\""; sed -n '1,10s/^/  | /p' "$tmp/venster.log"
    fi
    { kill "$pid"; wait "$pid"; } 2>/dev/null
  fi
  # A newer version installed: a silent install of this one refuses with exit code 4.
  w reg add "$uninstall" /v DisplayVersion /t REG_SZ /d 99.0.0 /f || fout "reg add DisplayVersion"
  geweigerd "silent install over a newer version (99.0.0)" 4 "$setup" /S
  w reg add "$uninstall" /v DisplayVersion /t REG_SZ /d "$versie" /f || fout "reg add DisplayVersion"

  # The program's records (the window writes them at its start): a stand-in when it did not run.
  local records='HKCU\Software\Kestrova\Verwantis\1.00\Programma'
  reg_bestaat "$records" /v Naam || w reg add "$records" /v Naam /t REG_SZ /d Verwantis /f

  # The uninstaller copies itself to the temporary folder and works from there: the run that
  # was started ends first, so the test waits for its work.
  if ! w "$inst/Verwijderen.exe" /S; then
    fout "silent uninstall (exit $wine_rc)"; sed -n '1,5s/^/  | /p' "$tmp/w.fout"; return
  fi
  for _ in $(seq 300); do
    [[ -e $inst/Verwijderen.exe ]] || break
    sleep 0.2
  done
  sleep 1
  gevonden=$(cd "$inst" 2>/dev/null && ls | tr '\n' ' ')
  if [[ $gevonden == "Voorzetsels.txt " ]] && cmp -s "$inst/Voorzetsels.txt" "$tmp/Voorzetsels.txt"; then
    goed "silent uninstall removed its files; the user's Voorzetsels.txt stays, unchanged"
  else
    fout "after the silent uninstall the program's folder holds: $gevonden"
  fi
  local eerder=$fouten
  for p in "${links[@]}"; do
    [[ -e $menu/$p ]] && fout "the Start menu entry $p stays"
  done
  reg_bestaat "$uninstall" && fout "the uninstall entry stays"
  reg_bestaat "$progid" && fout "the file type $progid stays"
  reg_bestaat "$openwith" /v Verwantis.GedcomBestand && fout "the Open with entry for .ged stays"
  reg_bestaat "$openwith" /v Ander.Stamboom || fout "another program's Open with entry for .ged was removed"
  reg_bestaat "$records" /v Naam || fout "the program's records ($records) were removed"
  cmp -s "$venster_bestand" "$documenten/$naam" || fout "the user's $naam in Documents was changed or removed"
  ((fouten > eerder)) || goed "after uninstall: menu, uninstall entry, association gone; records, another program's entry and the user's files kept"

  # Once more with no other program's entry: nothing of .ged is left at all.
  w reg delete "$openwith" /v Ander.Stamboom /f
  if w "$setup" /S && w "$inst/Verwijderen.exe" /S; then
    for _ in $(seq 300); do
      [[ -e $inst/Verwijderen.exe ]] || break
      sleep 0.2
    done
    sleep 1
    if reg_bestaat 'HKCU\Software\Classes\.ged'; then
      fout "the second uninstall left HKCU\\Software\\Classes\\.ged:"; sed 's/^/  | /' "$tmp/w.uit"
    else
      goed "a second install and uninstall leave no key for .ged"
    fi
  else
    fout "the second silent install or uninstall"
  fi
  ((wine_herhaald == 0)) || echo "Wine could not start a program $wine_herhaald time(s); each was run once more."
  echo "(the Windows setup's test took $((SECONDS - stap)) s)"
}
setup_proef

echo "Packages made and tried in $(($(date +%s) - start)) s."
exit $status
