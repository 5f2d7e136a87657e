# Sourced: demarrer_ecran WxH [log] starts a virtual 24-bit screen on a display number the server
# picks itself (no race with another server starting beside it) and returns once it accepts
# clients, with its number in ecran_numero and its process in ecran_pid; false, the server
# stopped, when it did not start within 10 s. With VOSTREL_GESTIONNAIRE_FENETRES=1 a small window
# manager runs on it (openbox: dialogs stack above the window that opened them and close as a
# user meets them; its process in gestionnaire_pid, empty without one); it ends with its screen.
demarrer_ecran() {
  local taille="$1" journal="${2:-/dev/null}" fd t=0
  fd="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "${taille}x24" -nolisten tcp 3>"$fd" >"$journal" 2>&1 &
  ecran_pid=$!
  while [ ! -s "$fd" ] && [ "$t" -lt 100 ]; do sleep 0.1; t=$((t + 1)); done
  ecran_numero="$(tr -dc '0-9' < "$fd")"
  rm -f "$fd"
  gestionnaire_pid=""
  if [ -n "$ecran_numero" ]; then
    [ "${VOSTREL_GESTIONNAIRE_FENETRES:-0}" = 1 ] || return 0
    demarrer_gestionnaire ":$ecran_numero" "$journal" && return 0
  fi
  kill "$ecran_pid" 2>/dev/null
  return 1
}

# demarrer_gestionnaire DISPLAY [log]: openbox on that display, returning once it manages the
# screen (the root window names its check window), its process in gestionnaire_pid; the pointer
# is put in the screen's bottom-right corner.
demarrer_gestionnaire() {
  local ecran="$1" journal="${2:-/dev/null}" t=0
  command -v openbox >/dev/null || { echo "ecran.sh: openbox missing (scripts/install-deps.sh)" >&2; return 1; }
  DISPLAY="$ecran" openbox --sm-disable >>"$journal" 2>&1 &
  gestionnaire_pid=$!
  while [ "$t" -lt 100 ]; do
    if DISPLAY="$ecran" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
      # The pointer waits in the bottom-right corner, away from the windows the manager centres:
      # a pane under it would draw its hover marks into what a test reads.
      DISPLAY="$ecran" xdotool mousemove 30000 30000 2>/dev/null || true
      return 0
    fi
    kill -0 "$gestionnaire_pid" 2>/dev/null || break
    sleep 0.1
    t=$((t + 1))
  done
  kill "$gestionnaire_pid" 2>/dev/null
  return 1
}
