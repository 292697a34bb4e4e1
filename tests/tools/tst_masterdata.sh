#!/usr/bin/env bash
# The master server of the run command keeps its data folder between starts: the first start
# seeds it, a second start finds a row inserted in between, and a folder left half-made by a
# failed first start is made anew.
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

export ZEMRA_MASTER_KEEP_DATA=1
passed=0

bash "$SERVER" start "$DIR" >"$WORK/first.log"
[ "$(sql 'SELECT COUNT(*) FROM user_dtls')" = 3 ] || fail "the first start did not seed the demo users"
sql "INSERT INTO user_dtls (usr_id, login_key, password) VALUES (4, 'kept', 'Kept@1')"
first_port=$(sed -n 's/^ZEMRA_MASTER_PORT=//p' "$DIR/connection.env")
bash "$SERVER" stop "$DIR" >/dev/null
passed=$((passed + 1))

bash "$SERVER" start "$DIR" >"$WORK/second.log"
grep -q "data kept in" "$WORK/second.log" || fail "the second start did not say it reused the data"
[ "$(sql "SELECT login_key FROM user_dtls WHERE usr_id = 4")" = kept ] || fail "the inserted row is gone"
[ "$(sql 'SELECT COUNT(*) FROM user_dtls')" = 4 ] || fail "the second start seeded again"
second_port=$(sed -n 's/^ZEMRA_MASTER_PORT=//p' "$DIR/connection.env")
[ "$first_port" = "$second_port" ] || fail "the port changed ($first_port, then $second_port) although it was free"
bash "$SERVER" stop "$DIR" >/dev/null
passed=$((passed + 1))

# A first start that did not finish leaves no ready mark: the next start makes the data anew.
rm -f "$DIR/data/.zemra-ready"
bash "$SERVER" start "$DIR" >"$WORK/third.log"
[ "$(sql 'SELECT COUNT(*) FROM user_dtls')" = 3 ] || fail "a half-made data folder was reused"
bash "$SERVER" stop "$DIR" >/dev/null
passed=$((passed + 1))

# Without the keep switch every start is a fresh server, as the tests rely on.
unset ZEMRA_MASTER_KEEP_DATA
bash "$SERVER" start "$DIR" >/dev/null
sql "INSERT INTO user_dtls (usr_id, login_key, password) VALUES (4, 'gone', 'x')"
bash "$SERVER" stop "$DIR" >/dev/null
bash "$SERVER" start "$DIR" >/dev/null
[ "$(sql 'SELECT COUNT(*) FROM user_dtls')" = 3 ] || fail "a throwaway server kept its data"
passed=$((passed + 1))

echo "$passed passed, 0 failed"
