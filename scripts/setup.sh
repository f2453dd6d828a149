#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the project needs (only those missing), then configures and
# builds the given preset. Usage: scripts/setup.sh [dev|asan] ...
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config clang-format
  googletest libgtest-dev
  libsqlite3-dev
  qt6-base-dev qt6-svg-dev libgl-dev qt6-translations-l10n
  xvfb xauth
  fonts-liberation fonts-ebgaramond fonts-comic-neue
)

source scripts/pakketten.sh
installeer_ontbrekende "${PACKAGES[@]}"

source scripts/bouw.sh
for preset in "${@:-dev}"; do
  bouw "$preset"
done
