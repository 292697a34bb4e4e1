#!/usr/bin/env bash
# A port variable that is set names a port from 1024 to 65535: set to anything else, the program,
# a converter and every tool stop at start (exit code 2) with a message naming the variable and
# its value, and start nothing; they never fall back to the user's ports. Ports given rightly
# are taken. A tool's own pair never runs past the last port. The run and screenshot commands
# (ZEMRA_TOOLS_DIR: tools/) check the variables before they install, build or start anything.
# Usage: tst_portvariables.sh <program> <converter> <tool>...
set -euo pipefail
WORK=$(mktemp -d /tmp/zemra-portvariables.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
[ $# -ge 3 ] || fail "usage: $0 <program> <converter> <tool>..."
program=$1
converter=$2
shift 2
export QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software HOME="$WORK" XDG_CONFIG_HOME="$WORK/config"
unset ZEMRA_PROGRAM_PORT ZEMRA_CONVERTER_PORT ZEMRA_SHOW_PORTS

# runs: <what> <variable> <value> <binary>: must stop at once with the reason.
refused() {
  local variable=$2 value=$3 binary=$4 other code
  if [ "$variable" = ZEMRA_PROGRAM_PORT ]; then other=ZEMRA_CONVERTER_PORT; else other=ZEMRA_PROGRAM_PORT; fi
  if env "$variable=$value" "$other=41102" ZEMRA_SHOW_PORTS=1 timeout 20 "$binary" >"$WORK/out.txt" 2>"$WORK/err.txt"; then
    code=0
  else
    code=$?
  fi
  [ "$code" = 2 ] || fail "$1 ended with $code for $variable='$value': $(cat "$WORK/err.txt")"
  grep -qF "$variable is set to \"$value\", which is no port" "$WORK/err.txt" ||
    fail "$1 did not name $variable='$value': $(cat "$WORK/err.txt")"
  [ ! -s "$WORK/out.txt" ] || fail "$1 printed output for $variable='$value': $(cat "$WORK/out.txt")"
}

checked=0
for binary in "$program" "$converter" "$@"; do
  name=$(basename "$binary")
  for variable in ZEMRA_PROGRAM_PORT ZEMRA_CONVERTER_PORT; do
    for value in abc 0 67755 65536 1023 "" 7755x " 7755" -7755 +7755 0x1e4b 99999999999; do
      refused "$name" "$variable" "$value" "$binary"
      checked=$((checked + 1))
    done
  done
done

# The ports given rightly are taken: the converter listens on its port, the program runs.
if ZEMRA_PROGRAM_PORT=41101 ZEMRA_CONVERTER_PORT=41102 timeout 3 "$converter" "$WORK/none.zsl" >"$WORK/out.txt" 2>"$WORK/err.txt"; then
  code=0
else
  code=$?
fi
[ "$code" = 124 ] || fail "the converter ended with $code on good ports: $(cat "$WORK/err.txt")"
grep -q "listening on port 41102" "$WORK/out.txt" || fail "the converter did not listen on 41102: $(cat "$WORK/out.txt")"
if ZEMRA_PROGRAM_PORT=1024 ZEMRA_CONVERTER_PORT=65535 timeout 5 "$program" >"$WORK/out.txt" 2>"$WORK/err.txt"; then
  code=0
else
  code=$?
fi
[ "$code" = 124 ] || fail "the program ended with $code on good ports: $(tail -5 "$WORK/err.txt")"
! grep -q "not started" "$WORK/err.txt" || fail "the program refused good ports: $(cat "$WORK/err.txt")"

# A tool's pair from the last port: its converter port would be no port.
for tool in "$@"; do
  name=$(basename "$tool")
  if ZEMRA_PROGRAM_PORT=65535 ZEMRA_SHOW_PORTS=1 timeout 20 "$tool" >"$WORK/out.txt" 2>"$WORK/err.txt"; then
    fail "$name took a pair from 65535: $(cat "$WORK/out.txt")"
  else
    code=$?
  fi
  [ "$code" = 2 ] || fail "$name ended with $code for the program port 65535: $(cat "$WORK/err.txt")"
  grep -qF 'ZEMRA_PROGRAM_PORT is set to "65535"' "$WORK/err.txt" || fail "$name gave no reason: $(cat "$WORK/err.txt")"
  out=$(ZEMRA_PROGRAM_PORT=65535 ZEMRA_CONVERTER_PORT=1024 ZEMRA_SHOW_PORTS=1 "$tool")
  [ "$out" = "$name 65535 1024" ] || fail "$name did not take the pair it was given: $out"
done
# The run and screenshot commands, against stand-ins of the steps they take: a variable set to no
# port (and, for the screenshot driver, the user's pair) ends them at once, before any step.
if [ -n "${ZEMRA_TOOLS_DIR:-}" ]; then
  REPO=$WORK/repo
  mkdir -p "$REPO/tools" "$WORK/bin"
  cp "$ZEMRA_TOOLS_DIR/run.sh" "$ZEMRA_TOOLS_DIR/screenshots.sh" "$ZEMRA_TOOLS_DIR/portvariables.sh" "$REPO/tools/"
  # Every step logs itself and fails, so a command that goes past its check ends there.
  for step in tools/install-deps.sh tools/master-server.sh; do
    printf '#!/usr/bin/env bash\necho "%s $*" >>"$STEP_LOG"\nexit 1\n' "$step" >"$REPO/$step"
  done
  for step in cmake mariadb xvfb-run sqlite3; do
    printf '#!/usr/bin/env bash\necho "%s $*" >>"$STEP_LOG"\nexit 1\n' "$step" >"$WORK/bin/$step"
    chmod +x "$WORK/bin/$step"
  done
  export STEP_LOG=$WORK/steps PATH=$WORK/bin:$PATH ZEMRA_BUILD_DIR=$WORK/build
  # command: <script> <expected exit code> <variable=value>...
  command_run() {
    local script=$1 expected=$2 code
    shift 2
    rm -f "$STEP_LOG"
    if env "$@" timeout 20 bash "$REPO/tools/$script" "$WORK/shots" >"$WORK/out.txt" 2>"$WORK/err.txt"; then
      code=0
    else
      code=$?
    fi
    [ "$code" = "$expected" ] || fail "$script ended with $code for $*: $(cat "$WORK/err.txt")"
  }
  for script in run.sh screenshots.sh; do
    for setting in ZEMRA_PROGRAM_PORT=abc ZEMRA_CONVERTER_PORT=0 ZEMRA_PROGRAM_PORT=67755 "ZEMRA_CONVERTER_PORT="; do
      command_run "$script" 2 "$setting"
      variable=${setting%%=*}
      value=${setting#*=}
      grep -qF "$variable is set to \"$value\", which is no port" "$WORK/err.txt" ||
        fail "$script did not name $setting: $(cat "$WORK/err.txt")"
      [ ! -e "$STEP_LOG" ] || fail "$script took steps before it refused $setting: $(cat "$STEP_LOG")"
      [ ! -e "$WORK/shots" ] || fail "$script made its output folder before it refused $setting"
      checked=$((checked + 1))
    done
    # Good ports: past the check, the first step runs.
    command_run "$script" 1 ZEMRA_PROGRAM_PORT=41101 ZEMRA_CONVERTER_PORT=41102
    grep -q "install-deps" "$STEP_LOG" || fail "$script did not go on with good ports: $(cat "$WORK/err.txt")"
    rm -rf "$WORK/shots"
  done
  # The screenshot driver never runs on the user's pair.
  for setting in ZEMRA_PROGRAM_PORT=7755 ZEMRA_CONVERTER_PORT=7756; do
    command_run screenshots.sh 2 "$setting"
    grep -q "belong to the user's program" "$WORK/err.txt" || fail "screenshots.sh gave no reason for $setting"
    [ ! -e "$STEP_LOG" ] || fail "screenshots.sh took steps before it refused $setting: $(cat "$STEP_LOG")"
    checked=$((checked + 1))
  done
fi
echo "$checked refusals checked for $(($# + 2)) programs and the run and screenshot commands, 0 failed"
