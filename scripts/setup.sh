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

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then
    command -v sudo >/dev/null || { echo "Run as root (or install sudo) to install: ${missing[*]}" >&2; exit 1; }
    SUDO=sudo
  fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

for preset in "${@:-dev}"; do
  dir=build
  [[ $preset == dev ]] || dir=build-$preset
  # Configured every time, so a folder made before a preset changed takes its settings
  # (warnings as errors among them); settings given by hand stay.
  cmake --preset "$preset" >/dev/null
  cmake --build "$dir" -j2
done
