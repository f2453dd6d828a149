#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing), then configures and
# builds the given preset. Usage: scripts/setup.sh [dev|asan] ...
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config clang-format
  googletest libgtest-dev
  libsqlite3-dev
  qt6-base-dev libgl-dev qt6-translations-l10n
  xvfb xauth
  fonts-liberation fonts-ebgaramond fonts-comic-neue
)

source scripts/pakketten.sh
installeer_ontbrekende "${PACKAGES[@]}"

for preset in "${@:-dev}"; do
  dir=build
  [[ $preset == dev ]] || dir=build-$preset
  # Configured every time, so a folder made before a preset changed takes its settings
  # (warnings as errors among them); settings given by hand stay.
  cmake --preset "$preset" >/dev/null
  cmake --build "$dir" -j2
done
