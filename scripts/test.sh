#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up and runs every test: every C++ file must be formatted (checked first, before
# any build, and the end of the run when one is not), then the full build, then every test again
# (window tests and the fuzz corpus replays included) under AddressSanitizer and
# UndefinedBehaviorSanitizer. Both builds treat warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/pakketten.sh
installeer_ontbrekende clang-format
echo "== Format =="
scripts/format.sh --check
scripts/setup.sh dev asan-full
export QT_QPA_PLATFORM=offscreen
status=0
echo "== All tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
# Only leaks inside system libraries are suppressed; each entry says why.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
  ctest --test-dir build-asan-full --output-on-failure -j2 || status=1
echo "== All tests =="
ctest --test-dir build --output-on-failure -j2 || status=1
exit $status
