#!/usr/bin/env bash
# Installs the Debian packages the project needs (only those missing) and configures the build.
set -euo pipefail
cd "$(dirname "$0")/.."

# galera-4, mariadb-backup and socat: the local cluster of scripts/cluster.sh (its nodes and their state
# transfer).
# qt6-translations-l10n puts Qt's Portuguese texts (qtbase_pt_BR.qm) in /usr/share/qt6/translations.
# cups-client gives `lp`, through which the program hands its prints to the system's print queue.
# xvfb and openbox: the desktop the window tests run on (scripts/tela-de-teste.sh), a virtual display with
# a window manager (frames, activation and focus as on a person's desktop); libxcb1-dev: the program keeps
# the keys typed on that display in order; libxcb-xtest0-dev: tests type and click through its own input;
# xdotool: the keys the tests that start the program itself type into its windows (app/tests/FimDoProgramaTest).
PACKAGES=(build-essential cmake ninja-build ccache pkg-config mariadb-server mariadb-client libmariadb-dev
  qt6-base-dev qt6-translations-l10n qt6-multimedia-dev libgl-dev libsodium-dev libjpeg62-turbo-dev zlib1g-dev
  libxlsxwriter-dev libcurl4-openssl-dev libpugixml-dev libgtest-dev libgmock-dev p7zip-full poppler-utils xvfb xauth
  openbox libxcb1-dev libxcb-xtest0-dev xdotool fonts-dejavu-core openssl libfprint-2-dev cups-client galera-4 mariadb-backup socat)
# `scripts/setup.sh --tela` also installs what the walks through the windows under a virtual display use:
# ImageMagick's import (screenshots).
if [ "${1:-}" = "--tela" ]; then
  PACKAGES+=(imagemagick)
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Instalando pacotes: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
