#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Window benchmark on Windows, under Wine: verwantis.exe started with the synthetic tree until
# its person list holds every person and it takes input, beside verwantis-cli.exe's "personen"
# of the same file, each a whole process started by a watcher inside Wine, in turns.
# Prints every run, the medians, and the window's time and peak memory as ratios of the tool's.
# Usage: bench/venster-windows.sh [PERSONS (75000)] [RUNS (7)]
set -euo pipefail
cd "$(dirname "$0")/.."
personen=${1:-75000}
runs=${2:-7}
scripts/setup.sh dev >/dev/null
[[ -f build-windows/CMakeCache.txt ]] || cmake --preset windows >/dev/null
cmake --build build-windows -j2 --target verwantis verwantis-cli verwantis-kijker >/dev/null
d=$(mktemp -d /tmp/verwantis-bench.XXXXXX)
build/bench/bench_inlezen --schrijf "$d/boom.ged" "$personen" >/dev/null
aantal=$(build/src/cli/verwantis-cli personen "$d/boom.ged" | wc -l)
source scripts/wine.sh
wine_scherm || exit 1
wine_begin || exit 1
trap 'wine_opruimen; rm -rf "$d"' EXIT
kijker=build-windows/tests/verwantis-kijker.exe
meet() {  # label, arguments of the watcher
  local label=$1; shift
  wine_run "$d/uit" "$d/fout" "$kijker" "$@"
  if ((wine_mislukt || wine_rc != 0)) || [[ ! -s $d/uit ]]; then
    echo "FAILED: $label (exit $wine_rc)" >&2
    cat "$d/fout" >&2
    exit 1
  fi
  cat "$d/uit"
}
mediaan() { sort -n | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2}'; }
echo "tree: $personen persons ($aantal in the list), $(du -k "$d/boom.ged" | cut -f1) KiB; $runs runs each, in turns"
: >"$d/venster"; : >"$d/tool"
for ((i = 1; i <= runs; i++)); do
  v=$(meet venster meet build-windows/src/win32/verwantis.exe "$d/boom.ged" "$aantal")
  t=$(meet tool meet-tool build-windows/src/cli/verwantis-cli.exe "$d/boom.ged")
  echo "run $i: window $v, tool $t  (ms, peak KiB)"
  echo "$v" >>"$d/venster"; echo "$t" >>"$d/tool"
done
vt=$(cut -d' ' -f1 "$d/venster" | mediaan); vm=$(cut -d' ' -f2 "$d/venster" | mediaan)
tt=$(cut -d' ' -f1 "$d/tool" | mediaan); tm=$(cut -d' ' -f2 "$d/tool" | mediaan)
echo "median: window ${vt} ms, ${vm} KiB peak; tool ${tt} ms, ${tm} KiB peak"
awk -v vt="$vt" -v tt="$tt" -v vm="$vm" -v tm="$tm" \
  'BEGIN {printf "window / tool: time %.2fx, peak memory %.2fx (goal: at most 1.5x each)\n", vt / tt, vm / tm}'
