#!/usr/bin/env bash
# A private master database server (MariaDB) for a session or a test run.
#
#   bash tools/master-server.sh start DIR   starts a server as the current user on 127.0.0.1 on
#                                           the data directory DIR/data. The first start (no data
#                                           yet) makes it: loads db/master_schema.sql and
#                                           db/master_seed.sql into the database "zemra_master"
#                                           and adds the program's account. Later starts keep
#                                           every row the data holds, give it what a newer
#                                           schema adds (db/master_upgrade.sql, which changes
#                                           nothing on data that has it) and reuse the port of
#                                           the last start when it is free. Prints the connection
#                                           parameters and writes them to DIR/connection.env
#                                           (shell syntax, one KEY=value a line).
#   bash tools/master-server.sh fresh DIR   deletes DIR/data and starts as on a first start: a
#                                           throwaway server with only the seed (the tests).
#   bash tools/master-server.sh stop DIR    stops the server of DIR and waits until it is gone.
#   bash tools/master-server.sh restart DIR stops the server of DIR and starts it again on its
#                                           data and port, as a server restart looks to clients.
#
# A data directory whose first start did not finish (no ready mark: the connection file was
# never written, so nobody worked on it) is made anew by the next start.
#
# Several servers may run at once (one per DIR): each picks its own port and retries with
# another when the port is taken between the pick and the bind.
#
# With ZEMRA_MASTER_WATCH_PID=<pid> set (or ZEMRA_MASTER_WATCH_PARENT=1: the process that
# started this script, e.g. ctest), a small watcher stops the server when that process ends,
# so a test run that is killed leaves no server behind.
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/.." && pwd)
SCHEMA=$ROOT/db/master_schema.sql
SEED=$ROOT/db/master_seed.sql
UPGRADE=$ROOT/db/master_upgrade.sql

DATABASE=zemra_master
APP_USER=zemra
APP_PASSWORD=zemra-master

die() {
  echo "master-server: $*" >&2
  exit 1
}

usage() {
  echo "usage: $0 start|fresh|stop|restart DIR" >&2
  exit 2
}

[ $# -eq 2 ] || usage
ACTION=$1
DIR=$2

find_prog() {
  for p in "$@"; do
    if command -v "$p" >/dev/null 2>&1; then
      command -v "$p"
      return 0
    fi
    for d in /usr/sbin /usr/local/sbin /sbin; do
      if [ -x "$d/$p" ]; then
        echo "$d/$p"
        return 0
      fi
    done
  done
  return 1
}

# True while the process runs. A finished process that nobody has reaped yet (a zombie,
# common when the server was orphaned) counts as gone.
alive() {
  kill -0 "$1" 2>/dev/null || return 1
  local state
  state=$(sed -n 's/^State:[[:space:]]*\([A-Z]\).*/\1/p' "/proc/$1/status" 2>/dev/null || true)
  [ "$state" != Z ]
}

server_pid() {
  [ -f "$DIR/server.pid" ] || return 1
  local pid
  pid=$(cat "$DIR/server.pid" 2>/dev/null || true)
  [[ $pid =~ ^[0-9]+$ ]] || return 1
  alive "$pid" || return 1
  echo "$pid"
}

stop_server() {
  local pid
  if pid=$(server_pid); then
    kill -TERM "$pid" 2>/dev/null || true
    for _ in $(seq 1 150); do
      alive "$pid" || break
      sleep 0.1
    done
    if alive "$pid"; then
      echo "master-server: server $pid did not stop in 15 s; killing it" >&2
      kill -KILL "$pid" 2>/dev/null || true
      sleep 0.2
    fi
    echo "master-server: stopped the server of $DIR (pid $pid)"
  fi
  rm -f "$DIR/server.pid"
  # A socket folder of our own under /tmp (deep build trees) goes with the server.
  if [ -f "$DIR/connection.env" ]; then
    local sock
    sock=$(sed -n 's/^ZEMRA_MASTER_SOCKET=//p' "$DIR/connection.env")
    case "$sock" in
    /tmp/zemra-sock.*/mysqld.sock) rm -rf "$(dirname "$sock")" ;;
    esac
  fi
  # The watcher has nothing left to watch.
  if [ -f "$DIR/watcher.pid" ]; then
    local wpid
    wpid=$(cat "$DIR/watcher.pid" 2>/dev/null || true)
    if [[ $wpid =~ ^[0-9]+$ ]] && [ "$wpid" != "$$" ] && [ "$wpid" != "${BASHPID:-}" ]; then
      kill -TERM "$wpid" 2>/dev/null || true
    fi
    rm -f "$DIR/watcher.pid"
  fi
}

port_in_use() {
  # A refused connection means nobody listens; the bind itself has the final word.
  (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null
}

case "$ACTION" in
stop)
  [ -d "$DIR" ] || exit 0
  DIR=$(cd "$DIR" && pwd)
  stop_server
  exit 0
  ;;
start | fresh | restart) ;;
*) usage ;;
esac

MARIADBD=$(find_prog mariadbd mysqld) || die "mariadbd not found (install mariadb-server)"
INSTALL_DB=$(find_prog mariadb-install-db mysql_install_db) || die "mariadb-install-db not found"
CLIENT=$(find_prog mariadb mysql) || die "the mariadb client is not installed"
[ -f "$SCHEMA" ] && [ -f "$SEED" ] && [ -f "$UPGRADE" ] || die "schema, seed or upgrade missing under $ROOT/db"

mkdir -p "$DIR"
DIR=$(cd "$DIR" && pwd)

USER_ARGS=()
if [ "$(id -u)" -eq 0 ]; then
  USER_ARGS=(--user=root)
fi

start_on_port() {
  local port=$1
  : >"$DIR/server.log"
  # setsid: the server outlives the shell that started it, with no terminal and no open pipe
  # of the caller (a test runner waits for those to close).
  setsid "$MARIADBD" --no-defaults "${USER_ARGS[@]}" \
    --datadir="$DIR/data" --tmpdir="$DIR/tmp" --socket="$SOCKET" --pid-file="$DIR/mariadbd.pid" \
    --port="$port" --bind-address=127.0.0.1 --skip-name-resolve \
    --character-set-server=utf8mb4 --collation-server=utf8mb4_bin \
    --sql-mode=STRICT_TRANS_TABLES,STRICT_ALL_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION \
    --innodb-buffer-pool-size=32M --innodb-log-file-size=16M --max-connections=200 \
    --log-error="$DIR/server.log" </dev/null >/dev/null 2>&1 &
  local pid=$!
  echo "$pid" >"$DIR/server.pid"
  for _ in $(seq 1 300); do
    if ! alive "$pid"; then
      return 1
    fi
    if grep -q "ready for connections" "$DIR/server.log" 2>/dev/null &&
      "$CLIENT" --no-defaults --protocol=socket --socket="$SOCKET" -uroot -e "SELECT 1" >/dev/null 2>&1; then
      return 0
    fi
    sleep 0.1
  done
  return 1
}

start_watcher() {
  watch_pid=${ZEMRA_MASTER_WATCH_PID:-}
  if [ "${ZEMRA_MASTER_WATCH_PARENT:-}" = 1 ]; then
    watch_pid=$PPID
  fi
  if [[ $watch_pid =~ ^[0-9]+$ ]] && [ "$watch_pid" -gt 1 ]; then
    server=$(cat "$DIR/server.pid")
    setsid bash -c '
      alive() {
        kill -0 "$1" 2>/dev/null || return 1
        ! grep -q "^State:[[:space:]]*Z" "/proc/$1/status" 2>/dev/null
      }
      while alive "$1" && alive "$2"; do sleep 2; done
      if alive "$2"; then kill -TERM "$2" 2>/dev/null; fi
    ' zemra-master-watch "$watch_pid" "$server" </dev/null >/dev/null 2>&1 &
    echo $! >"$DIR/watcher.pid"
  fi
}

if [ "$ACTION" = restart ]; then
  [ -f "$DIR/connection.env" ] || die "no server was started in $DIR"
  PORT=$(sed -n 's/^ZEMRA_MASTER_PORT=//p' "$DIR/connection.env")
  SOCKET=$(sed -n 's/^ZEMRA_MASTER_SOCKET=//p' "$DIR/connection.env")
  stop_server
  mkdir -p "$(dirname "$SOCKET")"
  if ! start_on_port "$PORT"; then
    cat "$DIR/server.log" >&2
    stop_server
    die "the server did not start again on port $PORT"
  fi
  start_watcher
  echo "Master database server running again on port $PORT (data in $DIR/data)"
  exit 0
fi

# A server left over from an earlier run in the same folder goes first.
stop_server
READY_MARK=$DIR/data/.zemra-ready
REUSE=0
if [ "$ACTION" = start ] && [ -f "$READY_MARK" ]; then
  REUSE=1
  rm -f "$DIR/connection.env" "$DIR/server.log"
else
  rm -rf "$DIR/data" "$DIR/connection.env" "$DIR/server.log"
fi

# Unix socket paths are short (108 bytes); fall back to a folder under /tmp for deep trees.
SOCKET=$DIR/mysqld.sock
if [ ${#SOCKET} -gt 100 ]; then
  SOCKET=$(mktemp -d /tmp/zemra-sock.XXXXXX)/mysqld.sock
fi

# Each server keeps its temporary files in its own folder: servers of other runs on the same
# machine share /tmp, and their temporary table names can meet there.
mkdir -p "$DIR/tmp"
if [ "$REUSE" = 0 ] && ! "$INSTALL_DB" --no-defaults --datadir="$DIR/data" --tmpdir="$DIR/tmp" \
  --auth-root-authentication-method=normal --skip-test-db "${USER_ARGS[@]}" >"$DIR/install.log" 2>&1; then
  cat "$DIR/install.log" >&2
  die "mariadb-install-db failed"
fi

PORT=""
LAST_PORT=""
if [ "$REUSE" = 1 ] && [ -f "$DIR/last-port" ]; then
  LAST_PORT=$(cat "$DIR/last-port" 2>/dev/null || true)
  [[ $LAST_PORT =~ ^[0-9]+$ ]] || LAST_PORT=""
fi
for _ in $(seq 1 20); do
  if [ -n "$LAST_PORT" ]; then
    candidate=$LAST_PORT
    LAST_PORT=""
  else
    candidate=$((20000 + (RANDOM * 32768 + RANDOM) % 40000))
  fi
  if port_in_use "$candidate"; then
    continue
  fi
  if start_on_port "$candidate"; then
    PORT=$candidate
    break
  fi
  stop_server
  if ! grep -qiE "bind on tcp/ip port|address already in use" "$DIR/server.log"; then
    cat "$DIR/server.log" >&2
    die "the server did not start"
  fi
done
[ -n "$PORT" ] || die "no free port found"

sql_root() {
  "$CLIENT" --no-defaults --protocol=socket --socket="$SOCKET" -uroot "$@"
}

if [ "$REUSE" = 0 ]; then
if ! sql_root <<SQL; then
CREATE DATABASE \`$DATABASE\` CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;
CREATE USER '$APP_USER'@'127.0.0.1' IDENTIFIED BY '$APP_PASSWORD';
CREATE USER '$APP_USER'@'localhost' IDENTIFIED BY '$APP_PASSWORD';
GRANT ALL PRIVILEGES ON *.* TO '$APP_USER'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO '$APP_USER'@'localhost' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
  stop_server
  die "creating the database and its account failed"
fi
if ! sql_root "$DATABASE" <"$SCHEMA" || ! sql_root "$DATABASE" <"$SEED"; then
  stop_server
  die "loading the schema or the seed failed"
fi
touch "$READY_MARK"
elif ! sql_root "$DATABASE" <"$UPGRADE"; then
  # Kept data from an earlier version: it gets what the schema added since.
  stop_server
  die "upgrading the kept data failed (db/master_upgrade.sql adds only, so no row was lost); start again once the cause is mended"
fi
echo "$PORT" >"$DIR/last-port"

cat >"$DIR/connection.env" <<ENV
ZEMRA_MASTER_HOST=127.0.0.1
ZEMRA_MASTER_PORT=$PORT
ZEMRA_MASTER_USER=$APP_USER
ZEMRA_MASTER_PASSWORD=$APP_PASSWORD
ZEMRA_MASTER_DATABASE=$DATABASE
ZEMRA_MASTER_SOCKET=$SOCKET
ZEMRA_MASTER_SCHEMA=$SCHEMA
ZEMRA_MASTER_SEED=$SEED
ENV

start_watcher

if [ "$REUSE" = 1 ]; then
  echo "Master database server running on the data kept in $DIR/data:"
else
  echo "Master database server running (data in $DIR/data):"
fi
echo "  host:     127.0.0.1"
echo "  port:     $PORT"
echo "  user:     $APP_USER"
echo "  password: $APP_PASSWORD"
echo "  database: $DATABASE"
echo "  connection file: $DIR/connection.env"
