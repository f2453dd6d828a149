#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The largest tree of the scale benchmark under Wine: `personen` on the synthetic tree of
# 1,000,000 persons (and the 75,000-person tree with ten digits before each number, so that it
# is read renumbered) by the Windows
# tool, byte for byte against the Linux tool, with the time of each run. Expects `build/` (the
# benchmarks and the Linux tool) and `build-windows/` (scripts/test-windows.sh, or
# `cmake --preset windows && cmake --build build-windows --target verwantis-cli`).
# Usage: bench/windows_schaal.sh [PERSONS]
set -uo pipefail
cd "$(dirname "$0")/.."
source scripts/wine.sh
personen=${1:-1000000}
linux=build/src/cli/verwantis-cli
windows=build-windows/src/cli/verwantis-cli.exe
for f in "$linux" "$windows" build/bench/bench_inlezen; do
  [[ -x $f ]] || { echo "missing: $f" >&2; exit 2; }
done
map=$(mktemp -d /tmp/verwantis-windows-schaal.XXXXXX)
wine_begin || exit 1
trap 'wine_einde; rm -rf "$map"' EXIT
build/bench/bench_inlezen --schrijf "$map/groot.ged" "$personen"
build/bench/bench_inlezen --schrijf "$map/klein.ged" 75000
sed -E 's/@I([0-9]+)@/@I1527339317\1@/g' "$map/klein.ged" >"$map/hernummerd.ged"
status=0
for f in "$map/groot.ged" "$map/hernummerd.ged"; do
  start=$(date +%s%N)
  "$WINE" "$windows" personen "$f" >"$map/windows.uit" 2>"$map/windows.fout"; wc=$?
  tussen=$(date +%s%N)
  "$linux" personen "$f" >"$map/linux.uit" 2>"$map/linux.fout"; lc=$?
  eind=$(date +%s%N)
  if [[ $wc == "$lc" ]] && cmp -s "$map/windows.uit" "$map/linux.uit"; then
    uitslag=identical
  else
    uitslag=DIFFERENT; status=1
  fi
  printf '%s: %s (%s lines; exit %s under Wine, %s on Linux; %d ms under Wine, %d ms on Linux)\n' \
    "$(basename "$f")" "$uitslag" "$(wc -l <"$map/linux.uit")" "$wc" "$lc" \
    $(((tussen - start) / 1000000)) $(((eind - tussen) / 1000000))
done
exit $status
