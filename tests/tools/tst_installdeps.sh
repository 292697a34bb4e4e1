#!/usr/bin/env bash
# tools/install-deps.sh against stand-ins of dpkg-query, apt-get and the service tools: it
# installs exactly what is missing, runs "apt-get update" only then, covers every package the
# program and the tests need, and leaves alone a database server that was there before.
set -uo pipefail
SCRIPT=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
STUB=$WORK/bin
mkdir -p "$STUB"
export STUB_INSTALLED=$WORK/installed STUB_LOG=$WORK/log
: >"$STUB_INSTALLED"

cat >"$STUB/dpkg-query" <<'SH'
#!/usr/bin/env bash
pkg=${!#}
if grep -qxF "$pkg" "$STUB_INSTALLED"; then printf 'install ok installed'; exit 0; fi
echo "dpkg-query: no packages found matching $pkg" >&2
exit 1
SH
cat >"$STUB/apt-get" <<'SH'
#!/usr/bin/env bash
echo "apt-get $*" >>"$STUB_LOG"
if [ "${1:-}" = update ]; then exit 0; fi
for a in "$@"; do case "$a" in -* | install) ;; *) echo "$a" >>"$STUB_INSTALLED" ;; esac; done
SH
for tool in systemctl service; do
  printf '#!/usr/bin/env bash\necho "%s $*" >>"$STUB_LOG"\n' "$tool" >"$STUB/$tool"
done
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$STUB/sudo"
chmod +x "$STUB"/*

# shellcheck source=checks.sh
. "$(dirname "$0")/checks.sh"
on_failure() {
  echo "--- log:"
  cat "$STUB_LOG"
}
run() {
  : >"$STUB_LOG"
  PATH="$STUB:$PATH" bash "$SCRIPT" >/dev/null 2>&1
}
installs() { grep -E '^apt-get( -o [^ ]+)* install' "$STUB_LOG" | tr ' ' '\n' | grep -v '^-' | grep -v '=' | grep -vx 'apt-get\|install' | sort; }
updates() { grep -cE '^apt-get( -o [^ ]+)* update' "$STUB_LOG"; }
stops_server() { grep -Eq 'stop mariadb|mariadb stop' "$STUB_LOG"; }

NEEDED="qtbase5-dev qtdeclarative5-dev qtquickcontrols2-5-dev qtdeclarative5-dev-tools libqt5sql5-sqlite
libqt5sql5-mysql qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls
qml-module-qtquick-controls2 qml-module-qtquick-templates2 qml-module-qtquick-dialogs
qml-module-qtquick-layouts qml-module-qtgraphicaleffects qml-module-qtquick-shapes
qml-module-qtquick-particles2 qml-module-qt-labs-folderlistmodel qml-module-qt-labs-settings
qml-module-qtqml-workerscript2 qml-module-qttest mariadb-server mariadb-client sqlite3 xvfb xauth
build-essential cmake clang-format git kicad-footprints"

# A fresh machine: one update, one install of everything, and the system's new server stopped.
run
check "fresh machine: the script succeeds" test $? -eq 0
check "fresh machine: one apt-get update" test "$(updates)" -eq 1
check "fresh machine: the update comes before the install" \
  grep -qE '^apt-get( -o [^ ]+)* update' <(head -1 "$STUB_LOG")
for p in $NEEDED; do
  check "fresh machine: $p is installed" grep -qxF "$p" <(installs)
done
check "fresh machine: the new system server is stopped" stops_server

# Everything present: nothing is run at all.
run
check "all present: the script succeeds" test $? -eq 0
check "all present: no apt-get call" test ! -s "$STUB_LOG"

# Two packages missing: exactly those, after one update; the database server that was
# installed before keeps running.
grep -vx 'xvfb\|sqlite3' "$STUB_INSTALLED" >"$WORK/kept"
cp "$WORK/kept" "$STUB_INSTALLED"
run
check "two missing: the script succeeds" test $? -eq 0
check "two missing: one apt-get update" test "$(updates)" -eq 1
check "two missing: exactly those two are installed" test "$(installs | tr '\n' ' ')" = "sqlite3 xvfb "
check "two missing: an existing database server is left alone" eval '! stops_server'

finish
