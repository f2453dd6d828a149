#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Sets everything up and starts the desktop program; arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh dev
exe=build/src/ui/verwantis
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: starting Verwantis on a virtual X display (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$exe" "$@"
fi
exec "$exe" "$@"
