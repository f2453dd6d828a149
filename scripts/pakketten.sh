# SPDX-License-Identifier: GPL-3.0-or-later
# Installing the Debian packages a script needs, sourced by the scripts: only those missing,
# with apt-get, as root or through sudo. Sets SUDO for the script's own apt-get calls.

SUDO=""
[[ $(id -u) -eq 0 ]] || SUDO=sudo

installeer_ontbrekende() {  # packages...
  local missing=() p
  for p in "$@"; do
    [[ $(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true) == "install ok installed" ]] ||
      missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  echo "Installing missing packages: ${missing[*]}"
  if [[ -n $SUDO ]] && ! command -v sudo >/dev/null; then
    echo "Run as root (or install sudo) to install: ${missing[*]}" >&2
    return 1
  fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
