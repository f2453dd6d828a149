# SPDX-License-Identifier: GPL-3.0-or-later
# Configures and builds a preset, the one way every script does it. Sourced: bouw PRESET [options
# of cmake --build]. The preset's folder is configured when it has no configuration yet or when
# the presets or the toolchain files changed since it was configured, so that a changed preset
# (warnings as errors among its settings) reaches every folder; settings given by hand stay.

# The folder of a preset: build for dev, build-<preset> for the others.
bouw_map() {
  if [[ $1 == dev ]]; then echo build; else echo "build-$1"; fi
}

bouw() {
  local preset=$1 map stempel
  shift
  map=$(bouw_map "$preset")
  stempel=$(cat CMakePresets.json cmake/*.cmake | sha256sum | cut -d' ' -f1)
  if [[ ! -f $map/CMakeCache.txt || $(cat "$map/.preset-stempel" 2>/dev/null) != "$stempel" ]]; then
    cmake --preset "$preset" >/dev/null
    echo "$stempel" >"$map/.preset-stempel"
  fi
  cmake --build "$map" -j2 "$@"
}
