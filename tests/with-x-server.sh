#!/bin/bash
# Runs a command on an X server of its own. Xvfb picks a free display number
# itself (-displayfd), so tests running side by side never race for one; the
# server admits only holders of a fresh cookie and no TCP, and it is ended by
# its PID when the command ends, fails, or this script is interrupted.
#   with-x-server.sh [Xvfb options ...] -- command [arguments ...]
set -euo pipefail

server_options=()
while (($#)) && [[ $1 != -- ]]; do
  server_options+=("$1")
  shift
done
if (($# < 2)); then
  echo "usage: with-x-server.sh [Xvfb options ...] -- command [arguments ...]" >&2
  exit 2
fi
shift

scratch=$(mktemp -d "${TMPDIR:-/tmp}/with-x-server.XXXXXX")
server=
command=
finish() {
  local status=$?
  trap - EXIT INT TERM HUP
  if [[ -n $command ]] && kill -0 "$command" 2>/dev/null; then
    kill -TERM "$command" 2>/dev/null || true
    wait "$command" 2>/dev/null || true
  fi
  if [[ -n $server ]]; then
    kill -TERM "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
  fi
  rm -rf "$scratch"
  exit "$status"
}
trap finish EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

# The server reads its cookie from one file; the clients find it by display
# number in another, written once the number is known.
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
: >"$scratch/server-auth"
: >"$scratch/auth"
xauth -q -f "$scratch/server-auth" add :0 . "$cookie"
mkfifo "$scratch/display"
Xvfb -displayfd 3 -nolisten tcp -auth "$scratch/server-auth" "${server_options[@]}" \
  3>"$scratch/display" 2>"$scratch/server.log" &
server=$!
# Xvfb writes the number once it accepts connections, or closes the pipe
# when it gives up.
display=
read -r -t 20 display <"$scratch/display" || true
if [[ ! $display =~ ^[0-9]+$ ]]; then
  echo "with-x-server.sh: Xvfb did not start:" >&2
  cat "$scratch/server.log" >&2
  exit 1
fi
xauth -q -f "$scratch/auth" add ":$display" . "$cookie"

export DISPLAY=":$display" XAUTHORITY="$scratch/auth" XDG_SESSION_TYPE=x11
# The desktop this runs on may be a Wayland session; this command is not.
unset WAYLAND_DISPLAY

"$@" &
command=$!
status=0
wait "$command" || status=$?
command=
exit "$status"
