#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that every command and option that verwantis-cli --help names is explained in its
# manual page. Usage: handleiding-opties.sh VERWANTIS-CLI MANUAL-PAGE
set -eu
hulp=$("$1" --help)
# The manual page's text with roff's escaped hyphens made plain.
pagina=$(sed 's/\\-/-/g' "$2")
ontbreekt=0
for woord in $(printf '%s\n' "$hulp" | grep -oE '(^| )-{1,2}[a-z]+' | tr -d ' ' | sort -u) \
  personen relatie relaties verwantschappen; do
  if ! printf '%s\n' "$pagina" | grep -qE "(^|[ \"])$woord([ ,]|\$)"; then
    echo "Not in the manual page: $woord"
    ontbreekt=1
  fi
done
# Every exit code the help names is explained.
for code in $(printf '%s\n' "$hulp" | grep -oE '(^|, |: )[0-9] ' | tr -dc '0-9\n' | sort -u); do
  # The section of exit codes, in the Dutch page or the English one.
  if ! printf '%s\n' "$pagina" | sed -n '/^\.SH \(AFSLUITSTATUS\|"EXIT STATUS"\)/,/^\.SH [A-Z"]/p' |
    grep -qx "\.B $code"; then
    echo "Exit code not explained: $code"
    ontbreekt=1
  fi
done
exit $ontbreekt
