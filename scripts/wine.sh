# SPDX-License-Identifier: GPL-3.0-or-later
# Running Windows programs under Wine for the scripts, sourced by them: one persistent Wine
# server in a throwaway prefix for the whole run, and runs that tell Wine's failures apart from
# the program's own answers.
#
# An ordinary Wine server stops a few seconds after its last program ends; a program that starts
# at that moment loses its connection ("wine client error:0: recvmsg: Connection reset by peer")
# and never runs. So the persistent server is started before the first Wine program, and every
# run checks that it is still the one serving the prefix.

WINE=$(command -v wine || command -v wine64 || echo /usr/lib/wine/wine64)
WINESERVER=$(command -v wineserver || echo /usr/lib/wine/wineserver)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
wine_server_pid=""
wine_herhaald=0

# Starts the persistent server in the foreground of a background job, so its process is ours to
# watch, and waits until it listens on the socket of this prefix.
wine_start_server() {
  local map
  map=$(printf 'server-%x-%x' $(stat -c '%d %i' "$WINEPREFIX"))
  "$WINESERVER" -f -p >>"$WINEPREFIX.server.log" 2>&1 &
  wine_server_pid=$!
  for _ in $(seq 100); do
    if ! kill -0 "$wine_server_pid" 2>/dev/null; then
      echo "FAILED: the persistent Wine server did not start:" >&2
      sed 's/^/  | /' "$WINEPREFIX.server.log" >&2
      return 1
    fi
    if [[ $(readlink "/proc/$wine_server_pid/cwd" 2>/dev/null) == */"$map" &&
          -S /proc/$wine_server_pid/cwd/socket ]]; then
      return 0
    fi
    sleep 0.05
  done
  echo "FAILED: the persistent Wine server does not listen for $WINEPREFIX." >&2
  return 1
}

# Makes a fresh prefix with its persistent server, and removes both when the script ends.
wine_begin() {
  export WINEPREFIX
  WINEPREFIX=$(mktemp -d /tmp/verwantis-wine.XXXXXX)
  trap wine_opruimen EXIT
  wine_start_server || return 1
  local uit
  uit=$("$WINE" cmd /c echo wine-ok 2>"$WINEPREFIX.start.err") || true
  if [[ $uit != *wine-ok* ]]; then
    echo "FAILED: Wine cannot start on this machine ($WINE); the Windows tests did not run:" >&2
    sed 's/^/  | /' "$WINEPREFIX.start.err" >&2
    return 1
  fi
  # The first program ran on our server, not on one of its own: ours would have stopped then.
  if ! kill -0 "$wine_server_pid" 2>/dev/null; then
    echo "FAILED: the persistent Wine server stopped while the prefix was made." >&2
    return 1
  fi
}

wine_einde() {
  [[ -n ${WINEPREFIX:-} ]] || return 0
  "$WINESERVER" -k >/dev/null 2>&1 || true
  [[ -z $wine_server_pid ]] || { wait "$wine_server_pid"; } 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$WINEPREFIX".*
}

# Before each program: a server that was stopped (by hand, or by a crash of Wine's) is started
# again, and said so, rather than letting Wine start an ordinary one that stops on its own.
wine_zorg_voor_server() {
  if ! kill -0 "$wine_server_pid" 2>/dev/null; then
    echo "note: the persistent Wine server had stopped; starting it again."
    wine_start_server
  fi
}

# Wine failed the run, rather than the program answering: Wine's own message and no output of
# the program, or the server stopped while the program ran (seen: the program then ends with exit
# 0 and no output at all, or never ends).
wine_faalde() {  # output file, error file, server process before the run
  if ! kill -0 "$3" 2>/dev/null; then
    wine_reden="the Wine server stopped while it ran"
  elif [[ ! -s $1 ]] && grep -qE '^(wine client error|wineserver)|^wine: (could not load|failed to|cannot)' "$2"; then
    wine_reden="Wine reported it could not run it"
  else
    return 1
  fi
}

# No single program of the comparisons takes a minute under Wine; one that hangs is stopped, and
# its run counts as a failure of Wine's only when the server stopped under it.
WINE_TIJDSLIMIET=${WINE_TIJDSLIMIET:-300}

wine_een_keer() {  # output file, error file, program, arguments...
  local uit=$1 fout=$2 server
  shift 2
  wine_zorg_voor_server
  server=$wine_server_pid
  wine_rc=0
  timeout -k 10 "$WINE_TIJDSLIMIET" "$WINE" "$@" <&0 >"$uit" 2>"$fout" &
  local programma=$!
  # A program whose server is gone may wait for it forever: it is stopped a moment later.
  while kill -0 "$programma" 2>/dev/null; do
    if ! kill -0 "$server" 2>/dev/null; then
      sleep 2
      kill "$programma" 2>/dev/null || true
      break
    fi
    sleep 0.02
  done
  wait "$programma" || wine_rc=$?
  ((wine_rc != 124)) || echo "(stopped after $WINE_TIJDSLIMIET s)" >>"$fout"
  wine_faalde "$uit" "$fout" "$server"
}

# Runs a Windows program: standard output to file 1, standard error to file 2, exit code in
# wine_rc; wine_mislukt is 1 when Wine failed it twice. A run that Wine itself failed is run once
# more, and said so; a program that ran is never run again, whatever it answered.
wine_run() {  # output file, error file, program, arguments...
  wine_mislukt=0
  wine_een_keer "$@" || return 0
  echo "note: $wine_reden (${3##*/}, exit $wine_rc); running it once more. Wine's standard error:"
  sed -n '1,5s/^/  | /p' "$2"
  wine_herhaald=$((wine_herhaald + 1))
  wine_een_keer "$@" || return 0
  wine_mislukt=1
}

# A virtual X display of this run's own for the programs with windows, stopped at the end.
# Started before wine_begin: Wine's desktop process, started with the prefix, keeps the display
# it found then, and without one no window of a later program can be made.
# Wine's own dialogs follow the locale: Dutch when nl_NL.UTF-8 is there (test-windows.sh makes
# it), and a UTF-8 locale either way, so that file names with any letter reach Unix intact.
wine_scherm_pid=""
wine_scherm() {
  if locale -a 2>/dev/null | grep -qix 'nl_NL\.utf-\?8'; then
    export LANG=nl_NL.UTF-8 LC_ALL=nl_NL.UTF-8
  else
    export LANG=C.UTF-8 LC_ALL=C.UTF-8
  fi
  local n
  for ((n = 90; n < 190; n++)); do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    wine_scherm_pid=$!
    local i
    for ((i = 0; i < 100; i++)); do
      if [[ -e /tmp/.X11-unix/X$n ]]; then
        export DISPLAY=":$n"
        trap wine_opruimen EXIT
        return 0
      fi
      kill -0 "$wine_scherm_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$wine_scherm_pid" 2>/dev/null || true
  done
  echo "FAILED: no virtual X display could be started (Xvfb)." >&2
  return 1
}
wine_scherm_einde() {
  [[ -z $wine_scherm_pid ]] || kill "$wine_scherm_pid" 2>/dev/null || true
}
wine_opruimen() {
  wine_einde
  wine_scherm_einde
}
