#!/usr/bin/env bash
# Runs the QML test runner on one file and checks its verdict.
#   check.sh RUNNER FILE fail|pass [TEXT]   (TEXT: must appear in the output)
runner=$1 file=$2 want=$3 text=${4:-}
out=$("$runner" -input "$file" 2>&1)
rc=$?
echo "$out"
if [ "$want" = fail ] && [ $rc -eq 0 ]; then echo "expected the run to fail"; exit 1; fi
if [ "$want" = pass ] && [ $rc -ne 0 ]; then echo "expected the run to pass"; exit 1; fi
if [ -n "$text" ] && ! grep -qF -- "$text" <<<"$out"; then echo "missing: $text"; exit 1; fi
exit 0
