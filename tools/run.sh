#!/usr/bin/env bash
# The run command: installs what is missing, builds, starts a private master database server
# for this session and starts the program in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${ZEMRA_BUILD_DIR:-$ROOT/build}

bash tools/install-deps.sh
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$(nproc)"

# Everything this session makes lives under one folder that goes when the script ends.
SESSION_DIR=$(mktemp -d /tmp/zemra-session.XXXXXX)
SERVER_DIR=$SESSION_DIR/master
cleanup() {
  if [ -d "$SERVER_DIR" ]; then bash tools/master-server.sh stop "$SERVER_DIR" || true; fi
  rm -rf "$SESSION_DIR"
}
trap cleanup EXIT

bash tools/master-server.sh start "$SERVER_DIR"
cat <<'USERS'
Enter the host, port, user and password above on the connection page, then log in as:
  librarian / Lib@2023   reviewer (group master_librarian, Lib Full Access; uploads approved at once)
  viewer    / View@2023  Lib View Access (browse and download, no upload)
  engineer  / Eng@2023   ordinary uploader (Lib Upload Access)
The server and its data are removed when the program ends.
USERS

# The program runs as a job of its own (one process group with the virtual X server, if any),
# so that an interrupt or a stop of this script ends the program before the master server goes,
# and nothing of the session is left running.
set -m
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the program under a virtual X server (xvfb-run)."
  xvfb-run -a -f "$SESSION_DIR/Xauthority" -s "-screen 0 1920x1080x24" "$BUILD/bin/zemra" "$@" </dev/null &
else
  "$BUILD/bin/zemra" "$@" </dev/null &
fi
PROGRAM_PID=$!
stop_program() {
  kill -TERM -- "-$PROGRAM_PID" 2>/dev/null || true
  wait "$PROGRAM_PID" 2>/dev/null || true
}
trap 'stop_program; exit 130' INT TERM HUP
set +e
wait "$PROGRAM_PID"
exit $?
