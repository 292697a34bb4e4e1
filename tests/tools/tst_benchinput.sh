#!/usr/bin/env bash
# A benchmark given a project file that is not there refuses it with an error, and makes no
# file in its place (the database driver would make an empty project and the figures would
# measure nothing).
# Usage: tst_benchinput.sh <bench_tree> <bench_treeview>
set -euo pipefail
WORK=$(mktemp -d /tmp/zemra-benchinput.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
passed=0
for bench in "$@"; do
  name=$(basename "$bench")
  for input in "$WORK/missing.zem" "$WORK"; do
    if QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software "$bench" "$input" >"$WORK/out.txt" 2>"$WORK/err.txt"; then
      fail "$name accepted $input"
    fi
    grep -q "no such file\|a folder, not a project file" "$WORK/err.txt" || fail "$name gave no reason for $input: $(cat "$WORK/err.txt")"
    [ ! -s "$WORK/out.txt" ] || fail "$name printed figures for $input: $(cat "$WORK/out.txt")"
    passed=$((passed + 1))
  done
  [ ! -e "$WORK/missing.zem" ] || fail "$name made the missing file"
done
echo "$passed passed, 0 failed"
