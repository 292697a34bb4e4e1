#!/usr/bin/env bash
# The run command: installs what is missing, builds the program, starts the private master
# database server on the user's own data folder and starts the program in a window.
#
#   bash tools/run.sh [PROGRAM ARGUMENTS...]
#   ZEMRA_VERBOSE=1 bash tools/run.sh     every debug and info line of the program as well
#   ZEMRA_JOBS=N                          parallel build jobs (default: the number of cores)
#
# The master's data stays between runs in $ZEMRA_MASTER_DATA (default
# ${XDG_DATA_HOME:-~/.local/share}/zemra-librarian/master): the first run makes it with the
# schema and the demo users, later runs keep every upload and review (tools/master-server.sh
# start never deletes data). To start afresh, end the program and delete that folder.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${ZEMRA_BUILD_DIR:-$ROOT/build}
# A port variable set to no port would stop the program at its start: told before the build.
# shellcheck source=portvariables.sh
. tools/portvariables.sh
zemra_require_port_variables tools/run.sh

JOBS=${ZEMRA_JOBS:-$(nproc)}

bash tools/install-deps.sh
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Only what a session needs: the program, the template and demo project files, the stand-in
# converters that lie beside the program and kicad2zsl, which makes libraries for them. The tests
# and benchmarks are built by tools/test.sh.
BUILD_LOG=$BUILD/run-build.log
if [ ! -x "$BUILD/bin/zemra" ]; then
  echo "Building the program and the demo project; the first start takes a few minutes."
  echo "The build's output goes to $BUILD_LOG"
fi
if ! cmake --build "$BUILD" -j "$JOBS" --target zemra zemra_demo zemra_standins kicad2zsl >"$BUILD_LOG" 2>&1; then
  tail -n 40 "$BUILD_LOG" >&2
  echo "The build failed; its whole output is in $BUILD_LOG" >&2
  exit 1
fi

# The terminal shows the program's warnings and errors; its debug and info lines are switched
# off by Qt's logging rules unless ZEMRA_VERBOSE=1 asks for every line. Rules of the user's own
# in QT_LOGGING_RULES come after ours, so they win (for example "default.debug=true").
if [ "${ZEMRA_VERBOSE:-0}" != 1 ]; then
  export QT_LOGGING_RULES="*.debug=false;*.info=false${QT_LOGGING_RULES:+;$QT_LOGGING_RULES}"
fi

# The session's scratch files go when the script ends; the master's data folder stays.
SESSION_DIR=$(mktemp -d /tmp/zemra-session.XXXXXX)
SERVER_DIR=${ZEMRA_MASTER_DATA:-${XDG_DATA_HOME:-$HOME/.local/share}/zemra-librarian/master}
mkdir -p "$SERVER_DIR"
SERVER_DIR=$(cd "$SERVER_DIR" && pwd)
cleanup() {
  bash tools/master-server.sh stop "$SERVER_DIR" || true
  rm -rf "$SESSION_DIR"
}
trap cleanup EXIT
# Qt wants a private runtime folder; without a desktop session there is none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR=$SESSION_DIR/runtime
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi

bash tools/master-server.sh start "$SERVER_DIR"
cat <<USERS
Enter the host, port, user and password above on the connection page, then log in as:
  librarian / Lib@2023   reviewer (group master_librarian, Lib Full Access; uploads approved at once)
  viewer    / View@2023  Lib View Access (browse and download, no upload)
  engineer  / Eng@2023   ordinary uploader (Lib Upload Access)
The master's data is kept in $SERVER_DIR between runs.
To start afresh with only the demo users: end the program, then  rm -rf '$SERVER_DIR'
Demo project to open with File > Open: $BUILD/bin/ZemraDemo.zem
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
