#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Formats the C++ files under src/ tests/ bench/ fuzz/ with the project's .clang-format
# (clang-format 14), and gives every source file (C++, CMake, shell, NSIS, resource scripts) the
# licence line it lacks. With --check nothing changes: the unformatted files and those without
# the licence line are named and the exit code is 1 when there are any.
# Usage: scripts/format.sh [--check]
set -euo pipefail
cd "$(dirname "$0")/.."
CLANG_FORMAT=${CLANG_FORMAT:-$(command -v clang-format-14 || command -v clang-format || true)}
if [[ -z $CLANG_FORMAT ]]; then
  echo "clang-format not found (scripts/setup.sh installs it)" >&2
  exit 2
fi

# The licence line, in the first lines of every source file (after a "#!" line).
LICENTIE="SPDX-License-Identifier: GPL-3.0-or-later"
mapfile -t bronnen < <(git ls-files --cached --others --exclude-standard -- \
  '*.cpp' '*.h' '*.inc' '*.h.in' '*.rc.in' '*CMakeLists.txt' '*.cmake' '*.sh' '.ci/run' \
  '*.nsi' '*.nsh.in')
zonder_licentie=()
for f in "${bronnen[@]}"; do
  [[ -f $f ]] || continue  # deleted but not yet committed
  head -n 3 "$f" | grep -qF "$LICENTIE" || zonder_licentie+=("$f")
done
# Adds the licence line as the file's first line (its second after "#!"), as a comment of the
# file's language.
geef_licentie() {  # file
  local teken='//'
  case $1 in
    *.sh | .ci/run | *CMakeLists.txt | *.cmake) teken='#' ;;
    *.nsi | *.nsh.in) teken=';' ;;
  esac
  local regel="$teken $LICENTIE" tmp
  tmp=$(mktemp "$1.XXXXXX")
  if [[ $(head -c 2 "$1") == '#!' ]]; then
    { head -n 1 "$1"; printf '%s\n' "$regel"; tail -n +2 "$1"; } >"$tmp"
  else
    { printf '%s\n' "$regel"; cat "$1"; } >"$tmp"
  fi
  chmod --reference="$1" "$tmp"
  mv "$tmp" "$1"
}

mapfile -t bestanden < <(git ls-files --cached --others --exclude-standard -- \
  'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'fuzz/*.cpp' 'fuzz/*.h')
if [[ ${1:-} != --check ]]; then
  for f in "${zonder_licentie[@]}"; do
    geef_licentie "$f"
  done
  "$CLANG_FORMAT" -i "${bestanden[@]}"
  exit 0
fi
status=0
fout=()
for f in "${bestanden[@]}"; do
  [[ -f $f ]] || continue  # deleted but not yet committed
  "$CLANG_FORMAT" "$f" | cmp -s - "$f" || fout+=("$f")
done
if ((${#fout[@]})); then
  echo "Not formatted (scripts/format.sh formats them):"
  printf '  %s\n' "${fout[@]}"
  status=1
fi
if ((${#zonder_licentie[@]})); then
  echo "Without the line \"$LICENTIE\" (scripts/format.sh adds it):"
  printf '  %s\n' "${zonder_licentie[@]}"
  status=1
fi
((status)) || echo "Format: all ${#bestanden[@]} files formatted; all ${#bronnen[@]} source files carry the licence line."
exit $status
