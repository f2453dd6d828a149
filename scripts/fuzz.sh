#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer
# (build-fuzz/) and runs each for the given minutes, at the lowest priority.
# Usage: scripts/fuzz.sh MINUTES [TARGET...]   (targets: gedcom voorzetsels ontleders)
# The growing corpus and any crash input are kept in fuzz-out/TARGET/; a crash input belongs in
# fuzz/corpus/TARGET/ once the fault is fixed, so the replay test keeps checking it.
set -euo pipefail
cd "$(dirname "$0")/.."

minuten=${1:?gebruik: scripts/fuzz.sh MINUTEN [DOEL...]}
shift
if (($# == 0)); then doelen=(gedcom voorzetsels ontleders); else doelen=("$@"); fi

CXX_FUZZ=${CXX_FUZZ:-$(command -v clang++-14 || command -v clang++)}
gedcom_map=${VERWANTIS_GEDCOM_DIR:-$PWD/../shared/gedcom}

cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER="$CXX_FUZZ" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DVERWANTIS_FUZZ=ON -DVERWANTIS_SANITIZE=ON \
  -DVERWANTIS_BUILD_GUI=OFF -DVERWANTIS_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j2 --target "${doelen[@]/#/fuzz_}"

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
    [[ -d $gedcom_map ]] && zaden+=("$gedcom_map")
  fi
  echo "== fuzz_$doel: $minuten minuten =="
  rm -f "$uit"/crash-* "$uit"/leak-* "$uit"/timeout-* "$uit"/oom-* "$uit"/slow-unit-*
  set +e
  nice -n 19 build-fuzz/fuzz/fuzz_"$doel" "${opties[@]}" "$uit/corpus" "${zaden[@]}" \
    >"$uit/log.txt" 2>&1
  code=$?
  set -e
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$uit/log.txt" | grep -o '[0-9]*$' ||
         grep -o '^#[0-9]*' "$uit/log.txt" | tail -1 | tr -d '#')
  echo "runs: ${runs:-?}   corpus: $(find "$uit/corpus" -type f | wc -l) bestanden   exit: $code"
  vondsten=$(find "$uit" -maxdepth 1 -type f \( -name 'crash-*' -o -name 'leak-*' -o \
             -name 'timeout-*' -o -name 'oom-*' \))
  if [[ -n $vondsten ]] || ((code != 0)); then
    status=1
    echo "GEVONDEN:"
    echo "$vondsten"
    grep -m1 -A25 -E '==ERROR|runtime error|controle mislukt|deadly signal|timeout' \
      "$uit/log.txt" || tail -30 "$uit/log.txt"
  fi
done
exit $status
