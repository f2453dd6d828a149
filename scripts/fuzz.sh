#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# (build-fuzz/) and runs each for the given minutes, at the lowest priority.
# Usage: scripts/fuzz.sh MINUTES [TARGET...]   (targets: gedcom voorzetsels ontleders)
# FUZZ_SANITIZERS=undefined gives a faster run without AddressSanitizer (build-fuzz-undefined/).
# The growing corpus and any crash input are kept in fuzz-out/TARGET/; a crash input belongs in
# fuzz/corpus/TARGET/ once the fault is fixed, so the replay test keeps checking it.
set -euo pipefail
cd "$(dirname "$0")/.."

minuten=${1:?gebruik: scripts/fuzz.sh MINUTEN [DOEL...]}
shift
if (($# == 0)); then doelen=(gedcom voorzetsels ontleders); else doelen=("$@"); fi

CXX_FUZZ=${CXX_FUZZ:-$(command -v clang++-14 || command -v clang++)}
gedcom_map=${VERWANTIS_GEDCOM_DIR:-$PWD/../shared/gedcom}

sanitizers=${FUZZ_SANITIZERS:-address,undefined}
bouw=build-fuzz
[[ $sanitizers == address,undefined ]] || bouw=build-fuzz-${sanitizers//,/-}
if [[ $sanitizers != *address* ]]; then
  # Keep freed tables in the heap for the next load instead of returning them to the system.
  export GLIBC_TUNABLES=glibc.malloc.trim_threshold=1073741824:glibc.malloc.mmap_threshold=33554432
fi

# The standard library's own bounds checks come on as well.
cmake -S . -B "$bouw" -DCMAKE_CXX_COMPILER="$CXX_FUZZ" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,$sanitizers -fno-sanitize-recover=all -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=$sanitizers" -DVERWANTIS_FUZZ=ON -DVERWANTIS_SANITIZE=OFF \
  -DVERWANTIS_BUILD_GUI=OFF -DVERWANTIS_BUILD_BENCH=OFF >/dev/null
cmake --build "$bouw" -j2 --target "${doelen[@]/#/fuzz_}"

status=0
for doel in "${doelen[@]}"; do
  uit=fuzz-out/$doel
  mkdir -p "$uit/corpus"
  # At the lowest priority on a shared machine a run can wait many seconds for the processor;
  # a generous timeout keeps that from passing for a hang (the benchmarks watch the speed).
  opties=(-max_total_time=$((minuten * 60)) -timeout=120 -report_slow_units=60 -rss_limit_mb=2048
          -print_final_stats=1 -artifact_prefix="$uit/")
  [[ -f fuzz/$doel.dict ]] && opties+=(-dict="fuzz/$doel.dict")
  zaden=(fuzz/corpus/"$doel")
  if [[ $doel == gedcom ]]; then
    # Real trees are big; mutating them whole would only slow each run down.
    opties+=(-max_len=16384)
    zaden+=(tests/data/gedcom)
    [[ -d $gedcom_map ]] && zaden+=("$gedcom_map")
  fi
  log=$uit/log-${sanitizers//,/-}.txt
  echo "== fuzz_$doel ($sanitizers): $minuten minuten =="
  touch "$uit/.begin"  # findings of earlier runs stay, but only new ones are reported
  set +e
  nice -n 19 "$bouw"/fuzz/fuzz_"$doel" "${opties[@]}" "$uit/corpus" "${zaden[@]}" \
    >"$log" 2>&1
  code=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' ||
         grep -o '^#[0-9]*' "$log" | tail -1 | tr -d '#')
  echo "runs: ${runs:-?}   corpus: $(find "$uit/corpus" -type f | wc -l) bestanden   exit: $code"
  vondsten=$(find "$uit" -maxdepth 1 -type f -newer "$uit/.begin" \( -name 'crash-*' -o \
             -name 'leak-*' -o -name 'timeout-*' -o -name 'oom-*' \))
  if [[ -n $vondsten ]] || ((code != 0)); then
    status=1
    echo "GEVONDEN:"
    echo "$vondsten"
    grep -m1 -A25 -E '==ERROR|runtime error|controle mislukt|deadly signal|timeout' \
      "$log" || tail -30 "$log"
  fi
done
exit $status
