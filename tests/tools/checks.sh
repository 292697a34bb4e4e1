# The checks of the script tests, sourced by them. `check DESCRIPTION CONDITION...` counts a
# pass, or prints the failure and then whatever the test's own on_failure prints, when it has
# one; `finish` prints the counts and fails when a check failed.
passed=0
failed=0
check() {
  local what=$1
  shift
  if "$@"; then passed=$((passed + 1)); else
    failed=$((failed + 1))
    echo "FAIL: $what"
    if declare -F on_failure >/dev/null; then on_failure; fi
  fi
}
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
