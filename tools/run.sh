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

cleanup() { :; }
if [ -x tools/master-server.sh ]; then
  SERVER_DIR=$(mktemp -d /tmp/zemra-master.XXXXXX)
  cleanup() { bash tools/master-server.sh stop "$SERVER_DIR" || true; rm -rf "$SERVER_DIR"; }
  trap cleanup EXIT
  bash tools/master-server.sh start "$SERVER_DIR"
  cat <<'USERS'
Enter the host, port, user and password above on the connection page, then log in as:
  librarian / Lib@2023   reviewer (group master_librarian, Lib Full Access; uploads approved at once)
  viewer    / View@2023  Lib View Access (browse and download, no upload)
  engineer  / Eng@2023   ordinary uploader (Lib Upload Access)
The server and its data are removed when the program ends.
USERS
fi
trap cleanup EXIT

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: starting the program under a virtual X server (xvfb-run)."
  xvfb-run -a -s "-screen 0 1920x1080x24" "$BUILD/bin/zemra" "$@"
else
  "$BUILD/bin/zemra" "$@"
fi
