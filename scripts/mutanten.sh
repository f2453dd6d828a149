#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the core tests catch faults: makes small deliberate faults (mutants) in the core
# one at a time - a comparison flipped, a condition inverted, a statement dropped, a constant
# changed - rebuilds only the test programs that can see the changed layer, runs them, and
# reports every mutant no test notices. Works on a copy of the working tree in
# build-mutanten/, so the sources stay as they are. On demand only; not part of the tests.
# Usage: scripts/mutanten.sh [-n MAX] [--lijst] [FOLDER...]   (default: 40 mutants over
#        src/genealogy src/search src/records; --lijst only prints them; on a machine shared
#        with others run it under nice)
# A survivor is either a gap in the tests (add a row to the table that covers the behaviour)
# or an equivalent mutant (the program behaves the same; note why).
set -euo pipefail
cd "$(dirname "$0")/.."

max=40 lijst=0
while [[ ${1:-} == -* ]]; do
  case $1 in
    -n) max=$2; shift 2 ;;
    --lijst) lijst=1; shift ;;  # only print the mutants that would be tried
    *) echo "gebruik: scripts/mutanten.sh [-n MAX] [--lijst] [MAP...]" >&2; exit 2 ;;
  esac
done
if (($# == 0)); then mappen=(src/genealogy src/search src/records); else mappen=("$@"); fi

werk=$PWD/build-mutanten
bron=$werk/bron
((lijst)) && bron=$werk/lijst  # a listing leaves a running check's copy alone
bouw=$werk/bouw
rm -rf "$bron"
mkdir -p "$bron" "$bouw"
git ls-files --cached --others --exclude-standard -z | grep -zv '^build' |
  xargs -0 cp --parents -t "$bron"

# The test programs that can notice a fault in a file: those of its own layer and the layers
# above it.
programmas_voor() {
  case $1 in
    src/genealogy/*) echo test_genealogy test_search ;;
    src/search/*) echo test_search ;;
    src/records/*) echo test_records ;;
    *) echo test_common test_genealogy test_search test_records ;;
  esac
}

# Candidates, one per line, fields separated by tabs: file, line, from, to, description. "from"
# is replaced literally, its first occurrence on the line; "to" of @WEG drops the whole line.
kandidaten=$werk/kandidaten.txt
: >"$kandidaten"

# Known faults first: each once slipped past the tests.
bekend() {  # file, fragment of the line, from, to, description
  local regel map
  for map in "${mappen[@]}"; do
    [[ $1 == "$map"/* ]] && break
    map=""
  done
  [[ -n $map ]] || return 0
  regel=$(grep -nF -- "$2" "$bron/$1" | head -1 | cut -d: -f1)
  [[ -n $regel ]] && printf '%s\t%s\t%s\t%s\t%s\n' "$1" "$regel" "$3" "$4" "$5" >>"$kandidaten"
  return 0
}
bekend src/genealogy/GedcomLezer.cpp 'familie.ZetVader(kind, man);' 'familie.ZetVader' \
  'if (man != 0) familie.ZetVader' 'one-parent family keeps the father a child had'
bekend src/genealogy/uInlezenBestanden.cpp 'for (int i = 1; i <= AantalVoorzetsels; ++i)' \
  ' <= ' ' < ' 'prefix search skips the last entry'

# Then every other spot where a small fault fits, spread evenly over the folders.
alle_kandidaten=$werk/alle.txt
: >"$alle_kandidaten"
for map in "${mappen[@]}"; do
  for f in $(cd "$bron" && ls "$map"/*.cpp); do
    [[ $f == *_win.cpp ]] && continue  # not built here: a fault in it would go unseen
    awk -v f="$f" '
      # Code for the other platform is not built here: a fault in it would go unseen.
      /^#if/ { d++; win[d] = ($0 ~ /^#ifdef _WIN32/); posix[d] = ($0 ~ /^#ifndef _WIN32/) }
      /^#else/ { win[d] = posix[d] }
      /^#endif/ { win[d] = 0; posix[d] = 0; d-- }
      /^[ \t]*(\/\/|#)/ { next }
      { for (i = 1; i <= d; i++) if (win[i]) next }
      {
        n = split(" < , <= , > , >= , == , != , && , || ,true,false, + 1, - 1", van, ",")
        split(" <= , < , >= , > , != , == , || , && ,false,true, + 2, + 1", naar, ",")
        for (i = 1; i <= n; i++)
          if (index($0, van[i]) > 0)
            printf "%s\t%d\t%s\t%s\t%s -> %s\n", f, NR, van[i], naar[i], van[i], naar[i]
        if (match($0, /[^A-Za-z_0-9.][0-9]+[^A-Za-z_0-9.x]/)) {
          c = substr($0, RSTART + 1, RLENGTH - 2)
          printf "%s\t%d\t%s\t%d\tconstant %s -> %d\n", f, NR, c, c + 1, c, c + 1
        }
        # Calls and assignments as whole statements can be dropped.
        if ($0 ~ /^[ \t]+[A-Za-z_][A-Za-z_0-9.>\[\]-]*(\(.*\)| [-+|&]?= .*|\+\+|--);[ \t]*$/ &&
            $0 !~ /^[ \t]+(return|const|auto|std::|int|bool|char|using)/)
          printf "%s\t%d\t@REGEL\t@WEG\tstatement dropped\n", f, NR
      }' "$bron/$f" >>"$alle_kandidaten"
  done
done
totaal=$(wc -l <"$alle_kandidaten")
nog=$((max - $(wc -l <"$kandidaten")))
if ((nog > 0 && totaal > 0)); then
  awk -v totaal="$totaal" -v nog="$nog" \
    'BEGIN { stap = totaal / nog } NR == int(gekozen * stap) + 1 && gekozen < nog { print; gekozen++ }' \
    "$alle_kandidaten" >>"$kandidaten"
fi

if ((lijst)); then
  cat "$kandidaten"
  exit 0
fi

echo "== Configuring and building the unchanged core tests in $bouw =="
cmake -S "$bron" -B "$bouw" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVERWANTIS_BUILD_GUI=OFF \
  -DVERWANTIS_BUILD_BENCH=OFF -DVERWANTIS_WERROR=OFF >/dev/null
alle=(test_common test_genealogy test_search test_records)
cmake --build "$bouw" -j2 --target "${alle[@]}" >/dev/null

# Runs the programs until one fails; 0 when all pass.
draai() {
  local p
  for p in "$@"; do
    if ! (cd "$bouw/tests" && timeout 300 "./$p" --gtest_brief=1 >/dev/null 2>&1); then
      return 1
    fi
  done
  return 0
}
draai "${alle[@]}" || { echo "The unchanged tests fail; fix that first." >&2; exit 2; }

# Puts the mutant into the copy; false when the line no longer holds what it should replace.
pas_toe() {  # file, line, from, to
  awk -v regel="$2" -v van="$3" -v naar="$4" '
    NR == regel {
      if (naar == "@WEG") { print "    ;"; gedaan = 1; next }
      i = index($0, van)
      if (i > 0) { $0 = substr($0, 1, i - 1) naar substr($0, i + length(van)); gedaan = 1 }
    }
    { print }
    END { exit gedaan ? 0 : 1 }' "$bron/$1" >"$werk/gemuteerd" &&
    cp "$werk/gemuteerd" "$bron/$1"
}

overlevers=()
gedood=0 doodgeboren=0 nummer=0
aantal=$(wc -l <"$kandidaten")
echo "== $aantal mutants from $totaal candidates =="
while IFS=$'\t' read -r bestand regel van naar uitleg; do
  nummer=$((nummer + 1))
  cp "$bron/$bestand" "$werk/origineel"
  label="$bestand:$regel  $uitleg"
  if ! pas_toe "$bestand" "$regel" "$van" "$naar"; then
    echo "[$nummer/$aantal] not applicable: $label"
    continue
  fi
  read -r -a programmas <<<"$(programmas_voor "$bestand")"
  if ! cmake --build "$bouw" -j2 --target "${programmas[@]}" >/dev/null 2>&1; then
    doodgeboren=$((doodgeboren + 1))
    echo "[$nummer/$aantal] does not build: $label"
  elif draai "${programmas[@]}"; then
    overlevers+=("$label")
    echo "[$nummer/$aantal] SURVIVED: $label"
    echo "      $(sed -n "${regel}p" "$bron/$bestand" | sed 's/^ *//')"
  else
    gedood=$((gedood + 1))
    echo "[$nummer/$aantal] caught: $label"
  fi
  cp "$werk/origineel" "$bron/$bestand"
done <"$kandidaten"

# Leave the copy's build matching its sources.
cmake --build "$bouw" -j2 --target "${alle[@]}" >/dev/null 2>&1 || true
echo "== $gedood caught, ${#overlevers[@]} survived, $doodgeboren did not build =="
for o in "${overlevers[@]}"; do
  echo "survivor: $o"
done
