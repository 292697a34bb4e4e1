#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need.
# Idempotent: when everything is present it changes nothing and skips apt-get update.
set -euo pipefail

PACKAGES=(
  build-essential cmake clang-format git
  qtbase5-dev qtdeclarative5-dev qtquickcontrols2-5-dev qtdeclarative5-dev-tools
  libqt5sql5-sqlite libqt5sql5-mysql
  qml-module-qtquick2 qml-module-qtquick-window2 qml-module-qtquick-controls
  qml-module-qtquick-controls2 qml-module-qtquick-templates2 qml-module-qtquick-dialogs
  qml-module-qtquick-layouts qml-module-qtgraphicaleffects qml-module-qtquick-shapes
  qml-module-qtquick-particles2 qml-module-qt-labs-folderlistmodel qml-module-qt-labs-settings
  qml-module-qtqml-workerscript2 qml-module-qttest
  mariadb-server mariadb-client sqlite3 xvfb xauth
  # Real footprint libraries: test data of tests/tools/tst_kicadimport and the KiCad benchmarks.
  kicad-footprints
)

missing=()
for p in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  if [ "$status" != "install ok installed" ]; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get -o DPkg::Lock::Timeout=900 update -qq
$SUDO apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

# A freshly installed mariadb-server may start the system's own server; the project runs
# private ones only. A server that was there before is none of our business.
for p in "${missing[@]}"; do
  if [ "$p" = mariadb-server ]; then
    if [ -d /run/systemd/system ] && command -v systemctl >/dev/null 2>&1; then
      $SUDO systemctl stop mariadb >/dev/null 2>&1 || true
    elif command -v service >/dev/null 2>&1; then
      $SUDO service mariadb stop >/dev/null 2>&1 || true
    fi
  fi
done
