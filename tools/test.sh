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

echo "== Tests"
cd "$BUILD"
ctest --output-on-failure -j "$JOBS" "$@"
