#!/usr/bin/env bash
# The test command: installs what is missing, builds, checks the style and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
BUILD=${ZEMRA_BUILD_DIR:-$ROOT/build}
JOBS=${ZEMRA_JOBS:-$(nproc)}

bash tools/install-deps.sh

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j "$JOBS"

echo "== Style: clang-format"
mapfile -t cxx < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | grep -v '^build')
if [ ${#cxx[@]} -gt 0 ]; then
  clang-format --dry-run --Werror "${cxx[@]}"
fi

echo "== Style: qmllint"
mapfile -t qmls < <(git ls-files --cached --others --exclude-standard -- '*.qml' | grep -v '^build')
if [ ${#qmls[@]} -gt 0 ]; then
  qmllint "${qmls[@]}"
fi

echo "== Style: file dialogs"
# Every file dialog is a CusFileDialog (module CusComp), which opens large enough to read whole
# file names; Qt's FileDialog opens too small.
bare=$(printf '%s\n' "${qmls[@]}" | grep -v '/CusUtils/CusFileDialog\.qml$' |
  xargs -r grep -lE '(^|[^A-Za-z.])FileDialog[[:space:]]*\{' || true)
if [ -n "$bare" ]; then
  echo "Use CusFileDialog (import CusComp 1.0) in place of FileDialog in:" >&2
  echo "$bare" >&2
  exit 1
fi

echo "== Tests"
cd "$BUILD"
ctest --output-on-failure -j "$JOBS" "$@"
