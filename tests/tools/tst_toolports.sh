#!/usr/bin/env bash
# Every tool that starts the window, the program or a converter (the screenshot driver, each
# benchmark) takes converter ports of its own before it does anything: left to itself, a pair
# that is neither the user's 7755/7756 nor another tool's, below the ports the system hands out
# by itself (any socket that asks for a port may take one of those first); a pair it is given, as
# given; the user's pair, never (it ends with the reason and exit code 2).
# Usage: tst_toolports.sh <tool>...
set -euo pipefail
WORK=$(mktemp -d /tmp/zemra-toolports.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
[ $# -gt 0 ] || fail "no tools given"
passed=0
seen=" "
# The first port the system hands out by itself (Linux: 32768 unless set otherwise).
system_from=32768
if [ -r /proc/sys/net/ipv4/ip_local_port_range ]; then
  read -r system_from _ </proc/sys/net/ipv4/ip_local_port_range
fi
for tool in "$@"; do
  name=$(basename "$tool")
  # Left to itself.
  read -r shown program converter < <(env -u ZEMRA_PROGRAM_PORT -u ZEMRA_CONVERTER_PORT ZEMRA_SHOW_PORTS=1 \
    QT_QPA_PLATFORM=offscreen "$tool" 2>"$WORK/err.txt") || fail "$name showed no ports: $(cat "$WORK/err.txt")"
  [ "$shown" = "$name" ] || fail "$name showed the ports of $shown"
  for port in "$program" "$converter"; do
    case "$port" in 7755 | 7756) fail "$name takes the user's port $port" ;; esac
    case "$seen" in *" $port "*) fail "$name shares the port $port with another tool" ;; esac
    [ "$port" -lt "$system_from" ] || fail "$name takes the port $port, which the system hands out by itself (from $system_from)"
    seen="$seen$port "
  done
  [ "$program" != "$converter" ] || fail "$name takes one port for both ends"
  # Given a pair.
  out=$(ZEMRA_PROGRAM_PORT=41001 ZEMRA_CONVERTER_PORT=41002 ZEMRA_SHOW_PORTS=1 "$tool")
  [ "$out" = "$name 41001 41002" ] || fail "$name did not take the pair it was given: $out"
  # The user's pair, whole or in part.
  for pair in "7755 7756" "7755 41002" "41001 7756"; do
    read -r given_program given_converter <<<"$pair"
    if ZEMRA_PROGRAM_PORT=$given_program ZEMRA_CONVERTER_PORT=$given_converter QT_QPA_PLATFORM=offscreen "$tool" >"$WORK/out.txt" 2>"$WORK/err.txt"; then
      fail "$name started on $pair"
    else
      code=$?
    fi
    [ "$code" = 2 ] || fail "$name ended with $code on $pair: $(cat "$WORK/err.txt")"
    grep -q "belong to the user's program" "$WORK/err.txt" || fail "$name gave no reason on $pair: $(cat "$WORK/err.txt")"
    [ ! -s "$WORK/out.txt" ] || fail "$name printed output on $pair: $(cat "$WORK/out.txt")"
  done
  passed=$((passed + 1))
done
echo "$passed tools checked, 0 failed"
