#!/usr/bin/env bash
# Screenshots of the window in named states: builds, starts a private master database server,
# runs the screenshot driver under a virtual X server at 1920x1080 (or ZEMRA_SHOT_SCREEN, for
# example 1600x900) and writes PNGs into DIR.
#
#   bash tools/screenshots.sh DIR [STATE...]
#
# The window runs on converter ports of its own, never the user's 7755/7756: those that
# ZEMRA_PROGRAM_PORT and ZEMRA_CONVERTER_PORT name, or the driver's own pair (17755 and up, see
# tools/privateports) when they are unset.
set -euo pipefail
[ $# -ge 1 ] || {
  echo "usage: $0 DIR [STATE...]   (converter ports of its own: ZEMRA_PROGRAM_PORT, ZEMRA_CONVERTER_PORT; never 7755/7756)" >&2
  exit 2
}
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${ZEMRA_BUILD_DIR:-$ROOT/build}
# Ports the driver would refuse at its start: told before the build and the master server.
# shellcheck source=portvariables.sh
. tools/portvariables.sh
zemra_require_private_ports tools/screenshots.sh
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

# The library's states read a master of a few uploads in every review state.
mariadb --protocol=TCP -h "$ZEMRA_MASTER_HOST" -P "$ZEMRA_MASTER_PORT" -u "$ZEMRA_MASTER_USER" \
  -p"$ZEMRA_MASTER_PASSWORD" "$ZEMRA_MASTER_DATABASE" < tools/screenshots/shot_master.sql

# The program's folder for the run: the converters and the demo project as built, and a template
# of its own, so that the login's working project is made here and not in the build.
export ZEMRA_SHOT_APPDIR=$SESSION_DIR/app
mkdir -p "$ZEMRA_SHOT_APPDIR"
for entry in "$BUILD"/bin/*; do
  case "$entry" in
  *.zem) cp "$entry" "$ZEMRA_SHOT_APPDIR/" ;;
  *) ln -s "$entry" "$ZEMRA_SHOT_APPDIR/" ;;
  esac
done

# The explorer's states browse a project of a few hundred footprints: the demo project with
# nine more variants of each footprint.
export ZEMRA_SHOT_PROJECT=$SESSION_DIR/Library.zem
cp "$BUILD/bin/ZemraDemo.zem" "$ZEMRA_SHOT_PROJECT"
sqlite3 -bail "$ZEMRA_SHOT_PROJECT" <<'SQL'
CREATE TEMP TABLE orig AS SELECT fp_reg_id AS id, fp_name AS name FROM `14_fp_master`;
CREATE TEMP TABLE k AS WITH RECURSIVE n(v) AS (SELECT 1 UNION ALL SELECT v + 1 FROM n WHERE v < 9) SELECT v FROM n;
INSERT INTO `14_fp_master` (fp_name, zemfp_mnt_id, zemfp_pkg_id, comp_height, zem_unit_id, total_pins, source)
  SELECT o.name || '_V' || k.v, f.zemfp_mnt_id, f.zemfp_pkg_id, f.comp_height, f.zem_unit_id, f.total_pins, f.source
  FROM orig o JOIN `14_fp_master` f ON f.fp_reg_id = o.id, k ORDER BY o.id, k.v;
INSERT INTO `15_fp_detail` (fp_reg_id, pds_reg_id, point_x, point_y, pinname, orientation, zemfp_mntside_id)
  SELECT c.fp_reg_id, d.pds_reg_id, d.point_x, d.point_y, d.pinname, d.orientation, d.zemfp_mntside_id
  FROM orig o, k JOIN `14_fp_master` c ON c.fp_name = o.name || '_V' || k.v
  JOIN `15_fp_detail` d ON d.fp_reg_id = o.id;
-- As if downloaded from the shot master (in step, and one revision behind), and uploaded to it.
UPDATE `14_fp_master` SET is_downloaded = 1, revision_number = 1, rev_no_cloud = 1
  WHERE fp_name IN ('RES_0402', 'RES_0603', 'SOIC_8');
UPDATE `14_fp_master` SET is_downloaded = 0, rev_no_cloud = 1 WHERE fp_name IN ('CAP_0402', 'DIP_8');
SQL

xvfb-run -a -s "-screen 0 ${ZEMRA_SHOT_SCREEN:-1920x1080}x24" "$BUILD/bin/zemra_screenshots" "$OUT" "$@"
