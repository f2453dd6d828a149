#!/usr/bin/env bash
# Formats the C++ files under src/ tests/ bench/ fuzz/ with the project's .clang-format
# (clang-format 14). With --check nothing changes: the unformatted files are named and the
# exit code is 1 when there are any.
# Usage: scripts/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format || true)}
if [[ -z $CLANG_FORMAT ]]; then
  echo "clang-format not found (scripts/setup.sh installs it)" >&2
  exit 2
fi
mapfile -t bestanden < <(git ls-files --cached --others --exclude-standard -- \
  'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'fuzz/*.cpp' 'fuzz/*.h')
if [[ ${1:-} != --check ]]; then
  "$CLANG_FORMAT" -i "${bestanden[@]}"
  exit 0
fi
fout=()
for f in "${bestanden[@]}"; do
  [[ -f $f ]] || continue  # deleted but not yet committed
  "$CLANG_FORMAT" "$f" | cmp -s - "$f" || fout+=("$f")
done
if ((${#fout[@]})); then
  echo "Not formatted (scripts/format.sh formats them):"
  printf '  %s\n' "${fout[@]}"
  exit 1
fi
echo "Format: all ${#bestanden[@]} files formatted."
