#!/usr/bin/env bash
# Sourced by the run and screenshot commands, which check the converter port variables before
# they install, build or start anything, by the rule the program, the converters and every tool
# apply at their own start (application/platform/converterports.h): ZEMRA_PROGRAM_PORT and
# ZEMRA_CONVERTER_PORT, where set, name a port from 1024 to 65535 in decimal digits.

# zemra_require_port_variables WHO: ends the script (exit code 2) with the reason when a variable
# that is set names no port.
zemra_require_port_variables() {
  local who=$1 variable value
  for variable in ZEMRA_PROGRAM_PORT ZEMRA_CONVERTER_PORT; do
    [ -n "${!variable+set}" ] || continue
    value=${!variable}
    if [[ ! $value =~ ^[0-9]{1,5}$ ]] || ((10#$value < 1024 || 10#$value > 65535)); then
      echo "$who: not started: $variable is set to \"$value\", which is no port: it must be a port" \
        "number from 1024 to 65535, or unset for the default port." >&2
      exit 2
    fi
  done
}

# zemra_require_private_ports WHO: as zemra_require_port_variables, and the ports named may not be
# the user's 7755/7756, which a tool never takes (tools/privateports).
zemra_require_private_ports() {
  local who=$1 variable
  zemra_require_port_variables "$who"
  for variable in ZEMRA_PROGRAM_PORT ZEMRA_CONVERTER_PORT; do
    case "${!variable-}" in
    7755 | 7756)
      echo "$who: not started: $variable is set to ${!variable}: the ports 7755 and 7756 belong to the" \
        "user's program. Name two other ports, or leave both variables unset for the tool's own pair." >&2
      exit 2
      ;;
    esac
  done
}
