#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the core, the command-line tool, the window and the tests for Windows with MinGW-w64,
# runs the tests under Wine in a throwaway prefix on a virtual display of its own, and compares
# the Windows tool's output with the Linux tool's, byte for byte, on the real GEDCOM files and
# the reader's fuzz seeds, and the window's person list and saved report with the same.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)

source scripts/pakketten.sh
installeer_ontbrekende g++-mingw-w64-x86-64-posix wine wine64 googletest xvfb locales
# The Dutch locale, so that Wine's own dialogs in the window tests speak Dutch.
if ! locale -a 2>/dev/null | grep -qix 'nl_NL\.utf-\?8' && [[ $(id -u) -eq 0 ]]; then
  sed -i 's/^# *nl_NL.UTF-8 UTF-8/nl_NL.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^nl_NL.UTF-8 UTF-8' /etc/locale.gen || echo 'nl_NL.UTF-8 UTF-8' >>/etc/locale.gen
  locale-gen >/dev/null
fi

# The Linux tool is the reference.
scripts/setup.sh dev >/dev/null
source scripts/bouw.sh
bouw windows

source scripts/wine.sh
wine_scherm || exit 1
wine_begin || exit 1

status=0
echo "== Windows tests under Wine =="
ctest --test-dir build-windows --output-on-failure || status=1
# A test that passed by skipping says why, here where it is seen.
grep -h -A1 ': Skipped$' build-windows/Testing/Temporary/LastTest.log 2>/dev/null |
  grep -v -e ': Skipped$' -e '^--$' | sed 's/^/skipped: /' || true

echo "== verwantis-cli.exe against the Linux build =="
linux=build/src/cli/verwantis-cli
windows=build-windows/src/cli/verwantis-cli.exe
gedcom_dir=$(sed -n 's/^VERWANTIS_GEDCOM_DIR:PATH=//p' build/CMakeCache.txt)
# Prints a file's size and first lines, control characters made visible.
toon() {  # title, file
  echo "  $1 ($(wc -c <"$2") bytes)$([[ -s $2 ]] || echo ', empty')"
  head -c 2000 "$2" | head -n 8 | cat -v | sed 's/^/    | /'
}
# The verdict of one comparison in folder `d`: both sides' output (linux.uit, windows.uit) and
# the files each wrote (linux/, windows/) must be the same, and the exit codes agree unless
# `afwijkend` says otherwise. A difference is shown by the caller's toon_verschil.
oordeel() {  # label, folder, afwijkend (1: the exit codes differ), what differs, what is the same
  local label=$1 d=$2 afwijkend=$3
  if ((wine_mislukt)); then
    echo "WINE FAILED: $label ($wine_reden, twice; no comparison made)"; status=1
    toon "Wine's standard error" "$d/windows.fout"
  elif ((afwijkend)) || ! cmp -s "$d/linux.uit" "$d/windows.uit" ||
    ! diff -rq "$d/linux" "$d/windows" >/dev/null; then
    echo "DIFFERENT: $label ($4)"; status=1
    cmp "$d/linux.uit" "$d/windows.uit" 2>&1 | sed 's/^/  /' || true
    toon_verschil
  else
    echo "same: $label$5"
  fi
}
# Runs both tools with the same arguments; the argument @VERSLAG becomes a report file of each
# tool's own. Exit codes, standard output and every file written must be the same, byte for byte.
# A difference prints both sides and Wine's standard error, so that it can always be told from a
# failure of Wine's own.
vergelijk() {  # label, arguments...
  local label=$1; shift
  local d ca=0 a extra=""
  # A dot in a folder name: the report's ".txt" must not cut the path there on either build.
  d=$(mktemp -d /tmp/verwantis-vergelijk.v2.XXXXXX)
  mkdir "$d/linux" "$d/windows"
  local la=() wa=()
  for a in "$@"; do
    if [[ $a == @VERSLAG ]]; then
      la+=("$d/linux/verslag"); wa+=("$d/windows/verslag")
    else
      la+=("$a"); wa+=("$a")
    fi
  done
  "$linux" "${la[@]}" >"$d/linux.uit" 2>"$d/linux.fout" || ca=$?
  wine_run "$d/windows.uit" "$d/windows.fout" "$windows" "${wa[@]}"
  if [[ -n $(ls -A "$d/linux") ]]; then
    extra=$(cd "$d/linux" && for f in *; do printf ', %s %s bytes' "$f" "$(wc -c <"$f")"; done)
  fi
  toon_verschil() {
    toon "Linux output" "$d/linux.uit"
    toon "Windows output" "$d/windows.uit"
    toon "Linux standard error" "$d/linux.fout"
    toon "Wine's standard error (the program's and Wine's own)" "$d/windows.fout"
    diff -rq "$d/linux" "$d/windows" | sed 's/^/  /' || true
  }
  oordeel "$label" "$d" $((ca != wine_rc)) "exit $ca on Linux, $wine_rc under Wine" \
    " (exit $ca, $(wc -c <"$d/linux.uit") bytes$extra)"
  rm -rf "$d"
}
if [[ -d $gedcom_dir ]]; then
  for f in "$gedcom_dir"/*; do
    name=$(basename "$f")
    vergelijk "personen $name" personen "$f"
    mapfile -t nummers < <("$linux" personen "$f" 2>/dev/null | sed 's/.*#//' || true)
    n=${#nummers[@]}
    if ((n > 1)); then
      # Compared whatever the command does, so a change in either build cannot go unseen.
      vergelijk "relatie $name ${nummers[0]} ${nummers[n-1]}" relatie "$f" "${nummers[0]}" "${nummers[n-1]}"
      vergelijk "relatie -o $name ${nummers[n/2]} ${nummers[1]}" relatie -o @VERSLAG "$f" "${nummers[n/2]}" "${nummers[1]}"
      # The named relation: its words and the names in it, byte for byte.
      vergelijk "relatie --verwantschap $name ${nummers[1]} ${nummers[n-2]}" relatie --verwantschap "$f" "${nummers[1]}" "${nummers[n-2]}"
      # A number far beyond the tables: refused in a file with its own numbers, nobody in a
      # renumbered one.
      vergelijk "relatie $name @I152733931999@ ${nummers[0]}" relatie "$f" @I152733931999@ "${nummers[0]}"
    fi
  done
else
  echo "No folder of real GEDCOM files at '$gedcom_dir': comparison skipped."
fi
# The reader's seeds hold every encoding, CR line ends and renumbered files in small.
for f in fuzz/corpus/gedcom/*; do
  vergelijk "personen $(basename "$f")" personen "$f"
done
# Names in Polish, Greek and Japanese letters, which the code page of old turned into "?", and
# a path of 300 characters, beyond the 259 the ANSI functions take: each opens as on Linux.
namen=$(mktemp -d /tmp/verwantis-namen.XXXXXX)
trap 'rm -rf "$namen"; wine_opruimen' EXIT
diep=$namen
while ((${#diep} < 250)); do diep=$diep/$(printf 'map%.0s' {1..20}); done
mkdir -p "$diep"
vreemde_namen=("$namen/Łódź.ged" "$namen/Ωmega.ged" "$namen/日本.ged")
lang=$diep/$(printf 'x%.0s' $(seq $((295 - ${#diep}))))/boom.ged
mkdir -p "$(dirname "$lang")"
vreemde_namen+=("$lang")
for f in "${vreemde_namen[@]}"; do
  cp tests/data/gedcom/crlf-voorvoegsels-eenoudergezin.ged "$f"
  vergelijk "personen $(basename "$f") (${#f} characters)" personen "$f"
done

echo "== verwantis.exe against the Linux build =="
# The window started with a file, watched from outside: its title and its person list as the
# Linux tool gives them, and a report saved through its save dialog byte for byte as the
# tool's "relatie -o" for the same pair.
venster=build-windows/src/win32/verwantis.exe
kijker=build-windows/tests/verwantis-kijker.exe
vergelijk_venster() {  # GEDCOM file
  local f=$1 d n
  d=$(mktemp -d /tmp/verwantis-venster.XXXXXX)
  mkdir "$d/linux" "$d/windows"
  mapfile -t nummers < <("$linux" personen "$f" 2>/dev/null | sed 's/.*#//' || true)
  n=${#nummers[@]}
  { printf 'Verwantis (%s)\n' "$(basename "$f")"; "$linux" personen "$f"; } >"$d/linux.uit"
  # Exit code 1 when no relation is found; that report is compared all the same.
  "$linux" relatie -o "$d/linux/verslag.txt" "$f" "${nummers[0]}" "${nummers[n-1]}" >/dev/null || true
  # The dialog is given the name as Windows writes it (Wine's drive Z: is the root).
  local naam="Z:${d//\//\\}\\windows\\verslag.txt"
  wine_run "$d/windows.uit" "$d/windows.fout" "$kijker" lijst "$venster" "$f" \
    "${nummers[0]}" "${nummers[n-1]}" "$naam"
  local label="window $(basename "$f") ($n persons, report ${nummers[0]} ${nummers[n-1]})"
  toon_verschil() {
    toon "Linux title and list" "$d/linux.uit"
    toon "Window title and list" "$d/windows.uit"
    toon "Linux report" "$d/linux/verslag.txt"
    [[ -f $d/windows/verslag.txt ]] && toon "Window report" "$d/windows/verslag.txt"
    toon "Wine's standard error (the watcher's and Wine's own)" "$d/windows.fout"
  }
  oordeel "$label" "$d" $((wine_rc != 0)) "exit 0 expected, $wine_rc under Wine" ""
  rm -rf "$d"
}
[[ -f $gedcom_dir/kennedy.ged ]] && vergelijk_venster "$gedcom_dir/kennedy.ged"
for f in tests/data/gedcom/utf8-bom-veel-gezinnen.ged tests/data/gedcom/crlf-voorvoegsels-eenoudergezin.ged \
  "${vreemde_namen[@]}"; do
  vergelijk_venster "$f"
done
((wine_herhaald == 0)) || echo "Wine could not start a program $wine_herhaald time(s); each was run once more (see the notes above)."
echo "Windows step took $(( $(date +%s) - start )) s."
exit $status
