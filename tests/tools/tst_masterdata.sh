#!/usr/bin/env bash
# The master server script keeps a data folder between starts: the first start seeds it, a second
# start finds a row inserted in between (on the same port), a folder left half-made by a failed
# first start is made anew, and only the explicit "fresh" verb starts over with the seed alone.
# Usage: tst_masterdata.sh <tools/master-server.sh>
set -euo pipefail
SERVER=$1
WORK=$(mktemp -d /tmp/zemra-masterdata.XXXXXX)
DIR=$WORK/master
cleanup() {
  bash "$SERVER" stop "$DIR" >/dev/null 2>&1 || true
  rm -rf "$WORK"
}
trap cleanup EXIT

CLIENT=$(command -v mariadb || command -v mysql)
fail() {
  echo "FAIL: $*"
  exit 1
}
sql() {
  # shellcheck disable=SC1090,SC1091
  . "$DIR/connection.env"
  "$CLIENT" --no-defaults --protocol=tcp -h "$ZEMRA_MASTER_HOST" -P "$ZEMRA_MASTER_PORT" \
    -u "$ZEMRA_MASTER_USER" -p"$ZEMRA_MASTER_PASSWORD" -N -B "$ZEMRA_MASTER_DATABASE" -e "$1"
}
users() { sql 'SELECT COUNT(*) FROM user_dtls'; }

# No switch in the environment: keeping is what a plain start does. A switch that once turned
# keeping on must not turn it off when set to something else.
unset ZEMRA_MASTER_KEEP_DATA
passed=0

bash "$SERVER" start "$DIR" >"$WORK/first.log"
[ "$(users)" = 3 ] || fail "the first start did not seed the demo users"
sql "INSERT INTO user_dtls (usr_id, login_key, password) VALUES (4, 'kept', 'Kept@1')"
first_port=$(sed -n 's/^ZEMRA_MASTER_PORT=//p' "$DIR/connection.env")
bash "$SERVER" stop "$DIR" >/dev/null
passed=$((passed + 1))

for keep in "" 0; do
  ZEMRA_MASTER_KEEP_DATA=$keep bash "$SERVER" start "$DIR" >"$WORK/second.log"
  grep -q "data kept in" "$WORK/second.log" || fail "a start (switch '$keep') did not say it reused the data"
  [ "$(sql "SELECT login_key FROM user_dtls WHERE usr_id = 4")" = kept ] || fail "a start (switch '$keep') lost the inserted row"
  [ "$(users)" = 4 ] || fail "a start (switch '$keep') seeded again"
  second_port=$(sed -n 's/^ZEMRA_MASTER_PORT=//p' "$DIR/connection.env")
  [ "$first_port" = "$second_port" ] || fail "the port changed ($first_port, then $second_port) although it was free"
  bash "$SERVER" stop "$DIR" >/dev/null
  passed=$((passed + 1))
done

# A start while the server still runs keeps the data too (the old server goes first).
bash "$SERVER" start "$DIR" >/dev/null
bash "$SERVER" start "$DIR" >/dev/null
[ "$(users)" = 4 ] || fail "a second start on a running server lost the data"
bash "$SERVER" stop "$DIR" >/dev/null
passed=$((passed + 1))

# A kept folder made before the record of what became of each revision gets it when it starts,
# every row kept, with what the rows prove: an upload of the master group in state 3 was approved
# as it arrived, so replaced since; of another revision in state 3 the rows prove nothing. A start
# after that changes nothing. A record made before its last column gets it.
bash "$SERVER" start "$DIR" >/dev/null
sql "DROP TABLE \`16_revision_fate\`"
sql "INSERT INTO \`14_fp_master\` (fp_name, user_id, review_status, active_status) VALUES ('OLD', 3, 3, 0), ('LIB', 1, 3, 0)"
bash "$SERVER" stop "$DIR" >/dev/null
bash "$SERVER" start "$DIR" >"$WORK/upgrade.log"
[ "$(users)" = 4 ] || fail "the upgrade on start lost a row"
fates() { sql "SELECT m.fp_name, f.fate FROM \`16_revision_fate\` f JOIN \`14_fp_master\` m ON m.fp_reg_id = f.revision_id ORDER BY 1" | tr '\t\n' ': '; }
[ "$(fates)" = "LIB:replaced " ] ||
  fail "a start on kept data did not record what the rows prove, and only that: $(fates)"
bash "$SERVER" stop "$DIR" >/dev/null
bash "$SERVER" start "$DIR" >/dev/null
[ "$(fates)" = "LIB:replaced " ] || fail "a second start changed the record: $(fates)"
[ "$(sql "SELECT COUNT(*) FROM \`14_fp_master\`")" = 2 ] || fail "a second start changed the rows"
sql "ALTER TABLE \`16_revision_fate\` DROP KEY \`idx_16_revision_fate_successor\`, DROP COLUMN \`successor_made\`"
bash "$SERVER" stop "$DIR" >/dev/null
bash "$SERVER" start "$DIR" >/dev/null
[ "$(sql "SELECT COUNT(*) FROM information_schema.columns WHERE table_schema = DATABASE() AND table_name = '16_revision_fate' AND column_name = 'successor_made'")" = 1 ] ||
  fail "a start did not give the record its last column"
[ "$(sql "SELECT COUNT(*) FROM information_schema.statistics WHERE table_schema = DATABASE() AND table_name = '16_revision_fate' AND index_name = 'idx_16_revision_fate_successor'")" -gt 0 ] ||
  fail "a start did not give the record its index on the successor"
[ "$(fates)" = "LIB:replaced " ] || fail "giving the record its last column changed it: $(fates)"
bash "$SERVER" stop "$DIR" >/dev/null
passed=$((passed + 1))

# A first start that did not finish leaves no ready mark: the next start makes the data anew.
rm -f "$DIR/data/.zemra-ready"
bash "$SERVER" start "$DIR" >"$WORK/third.log"
[ "$(users)" = 3 ] || fail "a half-made data folder was reused"
bash "$SERVER" stop "$DIR" >/dev/null
passed=$((passed + 1))

# Starting afresh is the explicit verb: the seed alone, whatever the folder held.
bash "$SERVER" start "$DIR" >/dev/null
sql "INSERT INTO user_dtls (usr_id, login_key, password) VALUES (4, 'gone', 'x')"
bash "$SERVER" stop "$DIR" >/dev/null
bash "$SERVER" fresh "$DIR" >/dev/null
[ "$(users)" = 3 ] || fail "a fresh start kept the data"
bash "$SERVER" stop "$DIR" >/dev/null
passed=$((passed + 1))

# Anything else is refused without touching the data.
if bash "$SERVER" begin "$DIR" >/dev/null 2>&1; then fail "an unknown verb was accepted"; fi
[ -f "$DIR/data/.zemra-ready" ] || fail "an unknown verb touched the data"
passed=$((passed + 1))

echo "$passed passed, 0 failed"
