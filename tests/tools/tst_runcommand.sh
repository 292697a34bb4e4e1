#!/usr/bin/env bash
# tools/run.sh against stand-ins of cmake, the install step and the master server script: it
# builds only the program's targets, starts the program with Qt's logging rules that leave the
# warnings and errors (ZEMRA_VERBOSE=1 or the user's own rules give more), passes the program's
# arguments on, and neither starts the program nor the server after a failed build.
# Usage: tst_runcommand.sh <tools/run.sh>
set -uo pipefail
SCRIPT=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
REPO=$WORK/repo
STUB=$WORK/bin
mkdir -p "$REPO/tools" "$STUB"
cp "$SCRIPT" "$REPO/tools/run.sh"
cp "$(dirname "$SCRIPT")/portvariables.sh" "$REPO/tools/"
export STUB_LOG=$WORK/log PROGRAM_LOG=$WORK/program

printf '#!/usr/bin/env bash\nexit 0\n' >"$REPO/tools/install-deps.sh"
printf '#!/usr/bin/env bash\necho "master-server $1" >>"$STUB_LOG"\n' >"$REPO/tools/master-server.sh"
# cmake: configuring makes the build folder; a build writes the program, or fails when told to.
cat >"$STUB/cmake" <<'SH'
#!/usr/bin/env bash
echo "cmake $*" >>"$STUB_LOG"
if [ "$1" != --build ]; then mkdir -p "$4"; exit 0; fi
if [ -n "${STUB_BUILD_FAILS:-}" ]; then echo "error: the compiler broke"; exit 2; fi
mkdir -p "$2/bin"
cat >"$2/bin/zemra" <<'PROGRAM'
#!/usr/bin/env bash
{ echo "rules=${QT_LOGGING_RULES-unset}"; echo "args=$*"; } >"$PROGRAM_LOG"
PROGRAM
chmod +x "$2/bin/zemra"
SH
chmod +x "$STUB/cmake"
export PATH=$STUB:$PATH DISPLAY=:99
# The stand-in build writes its program into the run command's build folder: never the real one.
unset ZEMRA_BUILD_DIR

# shellcheck source=checks.sh
. "$(dirname "$0")/checks.sh"
run() { # environment assignments...
  rm -rf "$REPO/build" "$STUB_LOG" "$PROGRAM_LOG"
  env "$@" bash "$REPO/tools/run.sh" --flag "a b" >"$WORK/out" 2>&1
}
programSaw() { grep -qxF "$1" "$PROGRAM_LOG"; }

run
check "the run command succeeds" test $? -eq 0
check "one build, of the program, the demo project, the converters and kicad2zsl only" \
  test "$(grep -c -- '--build' "$STUB_LOG")" -eq 1 -a \
  "$(grep -- '--build' "$STUB_LOG" | sed 's/.*--target //')" = "zemra zemra_demo zemra_standins kicad2zsl"
check "the program's debug and info lines are off" programSaw "rules=*.debug=false;*.info=false"
check "the program gets the run command's arguments" programSaw "args=--flag a b"
check "the first start says that it builds" grep -q "first start" "$WORK/out"
check "the master server is started and stopped" \
  test "$(grep master-server "$STUB_LOG" | tr '\n' ' ')" = "master-server start master-server stop "

run ZEMRA_VERBOSE=1
check "ZEMRA_VERBOSE=1 leaves every line on" programSaw "rules=unset"

run QT_LOGGING_RULES="default.debug=true"
check "the user's own rules come last, so they win" \
  programSaw "rules=*.debug=false;*.info=false;default.debug=true"

run STUB_BUILD_FAILS=1
check "a failed build fails the run command" test $? -ne 0
check "a failed build shows the compiler's error" grep -q "the compiler broke" "$WORK/out"
check "after a failed build nothing is started" test ! -e "$PROGRAM_LOG" -a -z "$(grep master-server "$STUB_LOG")"

finish
