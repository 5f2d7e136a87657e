# Sourced: demarrer_ecran WxH [log] starts a virtual 24-bit screen on a display number the server
# picks itself (no race with another server starting beside it) and returns once it accepts
# clients, with its number in ecran_numero and its process in ecran_pid; false, the server
# stopped, when it did not start within 10 s.
demarrer_ecran() {
  local taille="$1" journal="${2:-/dev/null}" fd t=0
  fd="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 "${taille}x24" -nolisten tcp 3>"$fd" >"$journal" 2>&1 &
  ecran_pid=$!
  while [ ! -s "$fd" ] && [ "$t" -lt 100 ]; do sleep 0.1; t=$((t + 1)); done
  ecran_numero="$(tr -dc '0-9' < "$fd")"
  rm -f "$fd"
  [ -n "$ecran_numero" ] && return 0
  kill "$ecran_pid" 2>/dev/null
  return 1
}
