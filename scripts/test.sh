#!/usr/bin/env bash
# Sets everything up and runs every test: the full build, then the core tests again under
# AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh dev asan
export QT_QPA_PLATFORM=offscreen
status=0
echo "== Core tests under AddressSanitizer and UndefinedBehaviorSanitizer =="
ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j2 || status=1
echo "== All tests =="
ctest --test-dir build --output-on-failure -j2 || status=1
exit $status
