#!/usr/bin/env bash
# Renders the window and its dialogs offscreen and writes PNG files to the given folder.
# Usage: scripts/screenshots.sh [MAP] [BESTAND.ged]   (default folder: screenshots/)
set -euo pipefail
cd "$(dirname "$0")/.."
map=${1:-screenshots}
shift || true
scripts/setup.sh dev >/dev/null
QT_QPA_PLATFORM=offscreen build/src/ui/verwantis-schermafdrukken "$map" "$@"
