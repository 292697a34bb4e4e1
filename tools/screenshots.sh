#!/usr/bin/env bash
# Screenshots of the window in named states: builds, starts a private master database server,
# runs the screenshot driver under a virtual X server at 1920x1080 and writes PNGs into DIR.
#
#   bash tools/screenshots.sh DIR [STATE...]
set -euo pipefail
[ $# -ge 1 ] || { echo "usage: $0 DIR [STATE...]" >&2; exit 2; }
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${ZEMRA_BUILD_DIR:-$ROOT/build}
OUT=$(mkdir -p "$1" && cd "$1" && pwd)
shift

bash tools/install-deps.sh
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "${ZEMRA_JOBS:-3}" --target zemra_screenshots

SESSION_DIR=$(mktemp -d /tmp/zemra-shots.XXXXXX)
cleanup() {
  bash tools/master-server.sh stop "$SESSION_DIR/master" >/dev/null 2>&1 || true
  rm -rf "$SESSION_DIR"
}
trap cleanup EXIT
ZEMRA_MASTER_WATCH_PID=$$ bash tools/master-server.sh start "$SESSION_DIR/master" >/dev/null
set -a
# shellcheck disable=SC1091
. "$SESSION_DIR/master/connection.env"
set +a

xvfb-run -a -s "-screen 0 1920x1080x24" "$BUILD/bin/zemra_screenshots" "$OUT" "$@"
